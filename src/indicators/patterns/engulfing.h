#pragma once
// Engulfing candles: a body that strictly contains the previous, opposite-coloured body.
#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::engulfing {

// 1.0 on each bar j whose bullish body (close above open) strictly contains the bearish body
// of bar j-1 (open below the previous close, close above the previous open). A pair with any
// non-finite open or close is not tested. Only opens and closes are read; highs and lows serve
// the length check, which is the only failure.
error::SeriesResult bullish_engulfing(View opens, View highs, View lows, View closes);

// 1.0 (not -1.0: the series answers whether this pattern is present) on each bar whose bearish
// body strictly contains the bullish body of the bar before.
error::SeriesResult bearish_engulfing(View opens, View highs, View lows, View closes);

}  // namespace indicators_core::patterns::engulfing
