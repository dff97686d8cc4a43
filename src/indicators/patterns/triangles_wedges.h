#pragma once
// Triangles and wedges: an upper line fitted through recent swing highs and a lower line
// through recent swing lows, classified by their slopes, and the close that breaks out of them.
// Swing highs (lows) are bars whose high (low) is strictly beyond both neighbours'. Each bar is
// judged on its own trailing window, with lines refitted for it.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns {

namespace triangles {
// Window: the 120 bars before bar v. Lines through the last `min_points` (default 4) swing
// highs and lows in it. Ascending (upper slope within `tolerance` (default 0.01) of flat,
// lower slope above `convergence_tolerance` (default 0.001)) marks +1.0 on a close crossing
// above the upper line; descending (flat lower, upper below -convergence) marks -1.0 on a
// close crossing below the lower line; symmetrical (upper falling, lower rising) marks either,
// the upward break first. Fewer than 121 bars give all zeros. Fails only on unequal lengths.
error::SeriesResult triangles(View opens, View highs, View lows, View closes, std::optional<std::uint32_t> min_points,
                              std::optional<double> tolerance, std::optional<double> convergence_tolerance);
}  // namespace triangles

namespace wedges {
// Window: the `lookback` - 1 bars strictly between v - lookback and v (default lookback 120).
// Lines through the last max(`min_points`, 2) (default 4) swing highs and lows in it; their
// slopes relative to the mean pivot price (bars with a mean at or below 0 are skipped) decide:
// both above `slope_tolerance` (default 0.0001) with the upper faster is a rising wedge, whose
// close crossing below the lower line gets -1.0; both below -tolerance with the upper falling
// faster is a falling wedge, whose close crossing above the upper line gets +1.0. Fewer than
// lookback + 5 bars give all zeros. Fails only on unequal lengths.
error::SeriesResult wedges(View opens, View highs, View lows, View closes, std::optional<std::uint32_t> min_points,
                           std::optional<double> slope_tolerance, std::optional<std::uint32_t> lookback);
}  // namespace wedges

}  // namespace indicators_core::patterns
