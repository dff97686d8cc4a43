#pragma once
// Williams %R: how far the close stands below the highest high of the last `period` bars, in
// percent of the high-low range, on a -100 to 0 scale.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::momentum::williams_r {

// The configuration of the Python function.
struct WilliamsRConfig {
    std::optional<std::uint32_t> period;  // absent: 14

    static constexpr auto json_table() {
        return json::table<WilliamsRConfig>("WilliamsRConfig", {{"period", &WilliamsRConfig::period}});
    }
};

// Period absent: 14. Fails on period 0, then on lows not as long as highs, then on closes not
// as long as highs. The windows are partial from the first bar (no warm-up): a NaN high or low
// at a bar makes that bar's extreme NaN, other NaNs are passed over. A range (highest high
// minus lowest low) of at most 1e-10 in magnitude, or a NaN range, gives 0.0.
error::SeriesResult williams_r(View highs, View lows, View closes, std::optional<std::uint32_t> period = std::nullopt);
// The same line written into a caller buffer of highs.size() values; nothing is written when
// it fails.
error::Result<void> williams_r_into(View highs, View lows, View closes, std::optional<std::uint32_t> period,
                                    double* out);

}  // namespace indicators_core::momentum::williams_r
