#pragma once
// Rectangle breakout: after a prior rise, a buy when the close breaks above the flat upper line of
// swing highs; after a prior fall, a sell when it breaks below the flat lower line of swing lows.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct RectangleConfig {
    std::optional<std::uint32_t> minPoints;  // swing highs and swing lows a window needs; default 3
    std::optional<double> slopeTolerance;    // largest normalised slope of a flat line; default 0.0002
    std::optional<double> minSpread;         // least height of the range over its lower line; default 0.01
    std::optional<std::uint32_t> lookback;   // bars before the current one that a window spans; default 120
    std::optional<std::uint32_t> trendBars;  // bars of the prior trend before the window; default 30
    std::optional<double> minTrend;          // relative change of the close the prior trend needs; default 0.03
    static constexpr auto json_table() {
        using R = RectangleConfig;
        return json::table<R>("RectangleConfig", {{"minPoints", &R::minPoints},
                                                  {"slopeTolerance", &R::slopeTolerance},
                                                  {"minSpread", &R::minSpread},
                                                  {"lookback", &R::lookback},
                                                  {"trendBars", &R::trendBars},
                                                  {"minTrend", &R::minTrend}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::rectangle {

// Reads opens, highs, lows and closes (closes in place of an absent one).
error::Result<registry::Signals> rectangle_strategy_wrapped(const registry::StrategyInput& input,
                                                            std::optional<json::Json> config);
json::Json rectangle_strategy_defaults();
std::string_view rectangle_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::rectangle
