/*
 * Detects broadening breakouts by giving the shared window-line scan a per-bar rule over its
 * fitted slopes and breakout tests.
 */
#include "indicators/patterns/broadening.h"

#include "indicators/patterns/window_lines.h"

namespace indicators_core::patterns::broadening {

error::SeriesResult broadening(View opens, View highs, View lows, View closes, std::uint32_t min_points,
                               double tolerance, std::uint32_t lookback) {
    return window_lines::scan(opens, highs, lows, closes, min_points, lookback, lookback,
                              [&](std::uint64_t, const window_lines::Reading& r) {
                                  // Written as a negation so that a NaN slope, which fails both
                                  // comparisons, also returns 0.0.
                                  if (!(r.upper_slope > tolerance && r.lower_slope < -tolerance)) return 0.0;
                                  return r.breaks_above() ? 1.0 : (r.breaks_below() ? -1.0 : 0.0);
                              });
}

}  // namespace indicators_core::patterns::broadening
