#pragma once
// Pivot points: on every evaluated bar, a buy while the close lies above the bar's classic
// pivot (the mean of its high, low and close), a sell while it lies below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct PivotPointsConfig {
    std::optional<std::uint32_t> period;      // warm-up and minimum length; default 20
    std::optional<std::uint32_t> periodHigh;  // accepted and published; nothing reads it; default 20
    std::optional<std::uint32_t> periodLow;   // accepted and published; nothing reads it; default 20
    static constexpr auto json_table() {
        using R = PivotPointsConfig;
        return json::table<R>("PivotPointsConfig",
                              {{"period", &R::period}, {"periodHigh", &R::periodHigh}, {"periodLow", &R::periodLow}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::pivot_points {

// Reads highs, lows and closes (closes in place of an absent one); a supplied highs or lows of
// another length than the closes is refused. Bars before period - 1 hold 0.
error::Result<registry::Signals> pivot_points_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config);
json::Json pivot_points_strategy_defaults();
std::string_view pivot_points_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::pivot_points
