/*
 * Runs the VWMA strategy. It reads the period (default 20) and checks it against 2 to 200 only
 * when a configuration was supplied, then requires at least period closes. It computes the
 * volume-weighted average of the closes and hands closes and average to the shared crossing rule.
 * DESCRIPTOR bundles these entries with the strategy's id, name and description.
 */
#include "strategies/trend/vwma.h"

#include "indicators/trend/vwma.h"
#include "strategies/trend/signal_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::vwma {
namespace {

namespace contract = utils::contract;

// Besides the default period of 20, it publishes the optimisation bounds 10 to 50 in steps of 1.
struct Vwma {
    using Config = types::configs::VwmaConfig;
    static constexpr std::string_view config_description = "VWMA Strategy configuration";
    static Config defaults() { return {.period = 20}; }
    static constexpr contract::Bound bounds[] = {{"period", 10.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> vwma_strategy_wrapped(const registry::StrategyInput& input,
                                                       std::optional<json::Json> config) {
    // Captured before the move, since it decides whether the range check below runs.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<Vwma>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    if (supplied)
        if (auto f = contract::check_range(period, 2, 200, "VWMA period must be between 2 and 200"))
            return std::unexpected(*f);
    const std::size_t n = input.closes.size();
    // Example: with the default period of 20, 19 closes give an insufficient-data error and 20
    // pass on to the average.
    if (auto f = contract::check_min_length(n, period, "Insufficient data for VWMA strategy"))
        return std::unexpected(*f);

    // Without volumes each close weighs itself.
    auto v = indicators_core::trend::vwma::vwma(input.closes, contract::series_or_closes(input.volumes, input), period);
    // Errors for volume length or non-finite input come from the average and are wrapped into a
    // StrategyError.
    if (!v) return std::unexpected(error::StrategyError(std::move(v.error())));
    // The closes are the first line and the average the second, so a close moving above the
    // average is the buy side.
    return rules::crossing_signals(input.closes, *v, n, period);
}

json::Json vwma_strategy_defaults() { return contract::defaults_record<Vwma>(); }

std::string_view vwma_strategy_params_schema() { return contract::params_schema<Vwma>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "vwma",
    .name = "VWMA Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when price crosses above VWMA and sell signals when price crosses below VWMA",
    .run = vwma_strategy_wrapped,
    .defaults = vwma_strategy_defaults,
    .params_schema = vwma_strategy_params_schema,
};

}  // namespace strategies_core::trend::vwma
