#pragma once
// Aroon: how many bars the recent highest high (Aroon up) and lowest low (Aroon down) have
// stayed unchanged, in percent of the period.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::trend::aroon {

struct AroonConfig {
    std::optional<std::uint32_t> period;  // window length; absent: 25

    static constexpr auto json_table() {
        return json::table<AroonConfig>("AroonConfig", {{"period", &AroonConfig::period}});
    }
};

struct AroonResult {
    Series up;
    Series down;

    static constexpr auto json_table() {
        return json::table<AroonResult>("AroonResult", {{"up", &AroonResult::up}, {"down", &AroonResult::down}});
    }
};

// Fails on unequal lengths and on period 0. The count behind each line is the number of
// consecutive bars over which the moving extreme kept its value; it restarts whenever the
// extreme changes (also when the old extreme leaves the window) and is not capped at the
// period, so a line can fall below 0.
error::Result<AroonResult> aroon(View highs, View lows, const std::optional<AroonConfig>& config = std::nullopt);
// The same lines written into two caller buffers of highs.size() values each (up, down);
// nothing is written when it fails.
error::Result<void> aroon_into(View highs, View lows, const std::optional<AroonConfig>& config, double* up,
                               double* down);

}  // namespace indicators_core::trend::aroon
