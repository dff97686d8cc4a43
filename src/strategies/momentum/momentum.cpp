/*
 * Runs the contrarian momentum rule. It reads the configuration through the Momentum record,
 * checks the period only when a configuration was supplied, and hands the momentum index of the
 * closes to the shared entering-extremes rule. The two levels are never checked against each
 * other, so oversold may lie above overbought.
 */
#include "strategies/momentum/momentum.h"

#include "indicators/momentum/momentum_index.h"
#include "strategies/momentum/level_cross.h"
#include "strategies/utils/contract.h"

namespace strategies_core::momentum::momentum {
namespace {

namespace contract = utils::contract;
using error::StrategyError;

// The record, defaults and bounds that the contract helpers read for this strategy.
struct Momentum {
    using Config = types::configs::MomentumConfig;
    static constexpr std::string_view config_description = "Momentum Strategy configuration";
    // Designated initializers must follow MomentumConfig's declaration order, hence overbought
    // before oversold.
    static Config defaults() { return {.period = 14, .overbought = 70.0, .oversold = 30.0}; }
    static constexpr contract::Bound bounds[] = {
        {"period", 5.0, 30.0, 1.0}, {"overbought", 60.0, 90.0, 5.0}, {"oversold", 10.0, 40.0, 5.0}};
};

}  // namespace

error::Result<registry::Signals> momentum_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config) {
    // Taken before the move below, because afterwards config no longer tells whether anything was
    // supplied; a defaulted run skips the period check.
    const bool supplied = config.has_value();
    auto read = contract::read_config<Momentum>(std::move(config));
    if (!read) return std::unexpected(read.error());
    // The dereferences here rely on read_config returning every field set.
    const std::uint32_t period = *read->period;
    if (supplied && (period < 2 || period > 100))
        return std::unexpected(StrategyError::validation("Momentum period must be between 2 and 100"));

    const auto& closes = input.closes;
    if (auto f = contract::check_min_length(closes.size(), period, "Insufficient data for Momentum strategy"))
        return std::unexpected(std::move(*f));

    const auto line = indicators_core::momentum::momentum_index::momentum_index(closes, period);
    // first_bar is the period: with period 14, bars 0 to 13 give 0 and bar 14 is the first one
    // compared. A buy is a fall through oversold, a sell a rise through overbought.
    return level_cross::entering_extremes(line, closes.size(), *read->oversold, *read->overbought, period);
}

json::Json momentum_strategy_defaults() { return contract::defaults_record<Momentum>(); }

std::string_view momentum_strategy_params_schema() { return contract::params_schema<Momentum>(); }

// Registers the three functions above under the id "momentum".
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "momentum",
    .name = "Momentum Trend",
    .category = "momentum",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when momentum crosses below oversold level and sell signals when momentum "
        "crosses above overbought level",
    .run = momentum_strategy_wrapped,
    .defaults = momentum_strategy_defaults,
    .params_schema = momentum_strategy_params_schema,
};

}  // namespace strategies_core::momentum::momentum
