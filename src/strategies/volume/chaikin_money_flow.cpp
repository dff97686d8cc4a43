/*
 * Runs the Chaikin money flow strategy. The period comes through the ChaikinMoneyFlow traits, and
 * the shared checked_series validates the four price series and the period. The money flow is
 * computed over that period, and its crossings of zero become the signals. The traits also back
 * the defaults record and the schema registered in the DESCRIPTOR.
 */
#include "strategies/volume/chaikin_money_flow.h"

#include <vector>

#include "indicators/volume/chaikin_money_flow.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"
#include "strategies/volume/accumulation_distribution.h"

namespace strategies_core::volume::chaikin_money_flow {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
using signals::Through;

struct ChaikinMoneyFlow {
    using Config = types::configs::ChaikinMoneyFlowConfig;
    static constexpr std::string_view config_description = "Chaikin Money Flow Strategy configuration";
    static Config defaults() { return {.period = 20}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> chaikin_money_flow_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config) {
    auto cfg = contract::read_config<ChaikinMoneyFlow>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    // The period limits of 5 to 50 and the need for period + 1 bars come from this shared check,
    // so they apply to the defaults too.
    const auto series =
        accumulation_distribution::checked_series(input, period, "Insufficient data for Chaikin Money Flow strategy");
    if (!series) return std::unexpected(series.error());
    const auto [closes, highs, lows, volumes] = *series;

    // The money flow takes highs, lows, closes and volumes, a different order from the binding
    // above.
    auto cmf = indicators_core::volume::chaikin_money_flow::chaikin_money_flow(highs, lows, closes, volumes, period);
    // The upward crossing of 0.0 is passed first and the downward one second, matching the buy and
    // the sell of this strategy.
    return signals::level_cross_signals(cmf, closes.size(), period, Through::up, 0.0, Through::down, 0.0);
}

json::Json chaikin_money_flow_strategy_defaults() { return contract::defaults_record<ChaikinMoneyFlow>(); }

std::string_view chaikin_money_flow_strategy_params_schema() { return contract::params_schema<ChaikinMoneyFlow>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "chaikin_money_flow",
    .name = "Chaikin Money Flow",
    .category = "volume",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when CMF crosses above zero, sell signals when CMF crosses below zero",
    .run = chaikin_money_flow_strategy_wrapped,
    .defaults = chaikin_money_flow_strategy_defaults,
    .params_schema = chaikin_money_flow_strategy_params_schema,
};

}  // namespace strategies_core::volume::chaikin_money_flow
