#pragma once
// SuperTrend trend: a buy on the bar where the SuperTrend direction turns from down to up,
// a sell where it turns from up to down.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct SuperTrendConfig {
    std::optional<std::uint32_t> period;  // 3
    std::optional<double> multiplier;     // 3.0

    static constexpr auto json_table() {
        return json::table<SuperTrendConfig>(
            "SuperTrendConfig", {{"period", &SuperTrendConfig::period}, {"multiplier", &SuperTrendConfig::multiplier}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::super_trend {

error::Result<registry::Signals> super_trend_strategy_wrapped(const registry::StrategyInput& input,
                                                              std::optional<json::Json> config);
json::Json super_trend_strategy_defaults();
std::string_view super_trend_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::super_trend
