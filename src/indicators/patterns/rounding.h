#pragma once
// Rounding bottoms and tops: a least-squares parabola through the closes of a trailing window
// whose curvature is strong enough, confirmed when the close crosses the window's rim level.
#include <cstdint>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::rounding {

// For every bar v from `lookback` L on, the parabola c0 + c1*x + c2*x^2 is fitted to the L+1
// closes of bars v-L..v (x counting from the window's start; coefficients 0 for fewer than
// three points or a near-singular system). Its curvature is c2*L^2 divided by the window's
// mean close; the rim is the mean of the window's first and last closes. A bottom (`bottom`)
// with curvature at least `curvature_tolerance` gets +1.0 on a bar whose close rises above the
// rim from at or below it; a top with curvature at most -`curvature_tolerance` gets -1.0 on
// the mirror crossing. A NaN curvature does not prevent the crossing test; bar 0 has no
// previous close and is never marked. Fails only on unequal lengths (opens are the reference).
error::SeriesResult rounding_internal(View opens, View highs, View lows, View closes, double curvature_tolerance,
                                      bool bottom, std::uint32_t lookback);

}  // namespace indicators_core::patterns::rounding
