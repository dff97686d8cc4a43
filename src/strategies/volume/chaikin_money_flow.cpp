#include "strategies/volume/chaikin_money_flow.h"

#include <vector>

#include "indicators/volume/chaikin_money_flow.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volume::chaikin_money_flow {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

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
    const auto series = contract::equal_price_series(input, "All input arrays must have equal length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, highs, lows, volumes] = *series;
    const std::uint32_t period = *cfg->period;
    if (auto failure = contract::check_range(period, 5, 50, "Period must be between 5 and 50"))
        return std::unexpected(*failure);
    const std::size_t n = closes.size();
    if (auto failure = contract::check_min_length(n, std::size_t{period} + 1,
                                                  "Insufficient data for Chaikin Money Flow strategy"))
        return std::unexpected(*failure);

    auto cmf = indicators_core::volume::chaikin_money_flow::chaikin_money_flow(highs, lows, closes, volumes, period);
    registry::Signals out(n, 0);
    for (std::size_t i = period; i < n; ++i) {
        if (signals::crosses_above_level(cmf, 0.0, i))
            out[i] = 1;
        else if (signals::crosses_below_level(cmf, 0.0, i))
            out[i] = -1;
    }
    return out;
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
