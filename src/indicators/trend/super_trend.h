#pragma once
// SuperTrend: bands at a multiple of the average true range around each bar's midpoint,
// narrowed bar by bar, a line that takes one of them, and the direction of the close
// against that line.
#include <cstdint>
#include <optional>
#include <vector>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::trend::super_trend {

struct SuperTrendResult {
    Series super_trend;                   // the line; 0.0 during the warm-up
    std::vector<std::int32_t> direction;  // 1 close above the line, -1 otherwise, 0 during the warm-up

    static constexpr auto json_table() {
        using R = SuperTrendResult;
        return json::table<R>("SuperTrendResult", {{"super_trend", &R::super_trend}, {"direction", &R::direction}});
    }
};

// Period absent: 14; multiplier absent: 3.0 (no range enforced). Fewer bars than the period
// give zeros. Fails on unequal lengths and on period 0.
error::Result<SuperTrendResult> super_trend(View highs, View lows, View closes,
                                            std::optional<std::uint32_t> period = std::nullopt,
                                            std::optional<double> multiplier = std::nullopt);

}  // namespace indicators_core::trend::super_trend
