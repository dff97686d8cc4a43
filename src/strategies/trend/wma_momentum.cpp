/*
 * Runs the WMA momentum strategy. It reads the period (default 14) and checks it against 2 to 100
 * only when a configuration was supplied, then requires more closes than the period, all of them
 * finite. The weighted moving average of the closes then goes to the shared direction rule, which
 * yields one signal per bar. DESCRIPTOR bundles these entries with the strategy's id, name and
 * description.
 */
#include "strategies/trend/wma_momentum.h"

#include "indicators/primitives.h"
#include "strategies/trend/signal_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::wma_momentum {
namespace {

namespace contract = utils::contract;

// Supplies the default period of 14 and publishes the optimisation bounds 5 to 50 in steps of 1.
struct WmaMomentum {
    using Config = types::configs::WmaMomentumConfig;
    static constexpr std::string_view config_description = "WMA Momentum Strategy configuration";
    static Config defaults() { return {.period = 14}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> wma_momentum_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config) {
    // Must be read before the move into read_config.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<WmaMomentum>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    // Only a supplied period is checked; the default of 14 is not.
    if (supplied)
        if (auto f = contract::check_range(period, 2, 100, "WMA period must be between 2 and 100"))
            return std::unexpected(*f);
    const std::size_t n = input.closes.size();
    // Period 14 needs at least 15 closes; 14 closes give an insufficient-data error.
    if (auto f = contract::check_min_length(n, std::size_t{period} + 1, "Insufficient data for WMA Momentum strategy"))
        return std::unexpected(*f);
    // Checked here because the primitive below returns no error.
    if (auto f = contract::check_finite({input.closes})) return std::unexpected(*f);

    const auto w = indicators_core::trend::wma::wma_internal(input.closes, period);
    // The period is passed on together with the bar count n.
    return rules::direction_signals(w, n, period);
}

json::Json wma_momentum_strategy_defaults() { return contract::defaults_record<WmaMomentum>(); }

std::string_view wma_momentum_strategy_params_schema() { return contract::params_schema<WmaMomentum>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "wma_momentum",
    .name = "WMA Momentum Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when WMA is increasing and sell signals when WMA is decreasing",
    .run = wma_momentum_strategy_wrapped,
    .defaults = wma_momentum_strategy_defaults,
    .params_schema = wma_momentum_strategy_params_schema,
};

}  // namespace strategies_core::trend::wma_momentum
