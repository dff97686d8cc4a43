#pragma once
// Williams %R momentum: a buy where %R climbs back above its oversold level, a sell where it
// falls back below its overbought level (both levels negative).
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// [period, overbought, oversold] as an array.
struct WilliamsRConfig {
    std::optional<std::uint32_t> period;
    std::optional<double> overbought;
    std::optional<double> oversold;

    static constexpr auto json_table() {
        return json::table<WilliamsRConfig>("WilliamsRConfig", {{"period", &WilliamsRConfig::period},
                                                                {"overbought", &WilliamsRConfig::overbought},
                                                                {"oversold", &WilliamsRConfig::oversold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::momentum::williams_r {

// A supplied configuration must have period 2 to 100, levels -100 to 0 and oversold below
// overbought. Highs and lows default to the closes; the highs need more than period values,
// then all three one length. One signal per close.
error::Result<registry::Signals> williams_r_strategy_wrapped(const registry::StrategyInput& input,
                                                             std::optional<json::Json> config);
json::Json williams_r_strategy_defaults();
std::string_view williams_r_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::momentum::williams_r
