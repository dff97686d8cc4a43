/*
 * Detects channel breakouts by giving the shared window-line scan a per-bar rule: both slopes
 * steep in the same direction and near-parallel, then a breakout in that direction.
 */
#include "indicators/patterns/channels.h"

#include <algorithm>
#include <cmath>

#include "indicators/patterns/window_lines.h"

namespace indicators_core::patterns::channels {

error::SeriesResult channels(View opens, View highs, View lows, View closes, std::uint32_t min_points, double min_slope,
                             double parallelism_tolerance, std::uint32_t lookback) {
    return window_lines::scan(
        opens, highs, lows, closes, min_points, lookback, lookback, [&](std::uint64_t, const window_lines::Reading& r) {
            const double q_u = r.upper_slope, q_l = r.lower_slope;
            const bool rising = q_u > min_slope && q_l > min_slope;
            const bool falling = q_u < -min_slope && q_l < -min_slope;
            if (!rising && !falling) return 0.0;
            // Parallel means the slopes differ by at most tolerance times the steeper one: q_u
            // 0.010, q_l 0.008 and tolerance 0.25 give 0.002 against 0.0025, so the window passes.
            if (std::fabs(q_u - q_l) > parallelism_tolerance * std::max(std::fabs(q_u), std::fabs(q_l))) return 0.0;
            if (rising && r.breaks_above()) return 1.0;
            if (falling && r.breaks_below()) return -1.0;
            return 0.0;
        });
}

}  // namespace indicators_core::patterns::channels
