#pragma once
// Diamond tops and bottoms: inside a trailing window the range first widens and then narrows,
// judged by four lines fitted through the window's swing highs and swing lows; the close
// leaving the narrowing part confirms the pattern.
#include <cstdint>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::diamond {

// Swing highs of the highs and swing lows of the lows (lookaround 1). For every bar v from
// `lookback` L on, the pivots of bars v-L+1..v-1 (at least 2 * `min_points` of each kind) are
// split into an earlier and a later half (the later takes an odd one); a line is fitted
// through each half of each kind. The earlier half must widen and the later narrow, each line's
// slope relative to the mean of its pivots beyond `tolerance`, and the narrowing lines must not
// have met at v. A bottom (`bottom`) gets +1.0 at v when the close rises from at or below the
// narrowing upper line to above it times 1 + `breakout_threshold`; a top gets -1.0 on the
// mirror move through the lower line. Fails only on unequal lengths (opens are the reference).
error::SeriesResult diamond_internal(View opens, View highs, View lows, View closes, double tolerance,
                                     double breakout_threshold, bool bottom, std::uint32_t min_points,
                                     std::uint32_t lookback);

}  // namespace indicators_core::patterns::diamond
