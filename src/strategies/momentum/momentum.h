#pragma once
// Momentum contrarian: a buy where the momentum index (a difference of closes, in price
// units) falls through its oversold level, a sell where it rises through its overbought level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// [period, overbought, oversold] as an array.
struct MomentumConfig {
    std::optional<std::uint32_t> period;
    std::optional<double> overbought;
    std::optional<double> oversold;

    static constexpr auto json_table() {
        return json::table<MomentumConfig>("MomentumConfig", {{"period", &MomentumConfig::period},
                                                              {"overbought", &MomentumConfig::overbought},
                                                              {"oversold", &MomentumConfig::oversold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::momentum::momentum {

// A supplied configuration must have period 2 to 100 (the levels may stand in any order); needs
// period closes. Bars before period give 0. One signal per close.
error::Result<registry::Signals> momentum_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config);
json::Json momentum_strategy_defaults();
std::string_view momentum_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::momentum::momentum
