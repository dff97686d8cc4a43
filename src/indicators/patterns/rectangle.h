#pragma once
// Rectangles: two flat lines through recent swing highs and swing lows after a prior trend,
// and the close that breaks out in the trend's direction.
#include <cstdint>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::rectangle {

// Windows and lines as for broadening formations, bars from max(lookback + trend_bars, 1) on.
// Flat unless a normalised slope's magnitude exceeds `slope_tolerance` (a NaN ratio counts as
// flat); skipped when min_spread > (U - L) / L at the bar. The prior trend is the relative
// change of the close over the `trend_bars` bars ending at bar i - lookback: above `min_trend`
// a close moving from at or below the upper line to above it marks +1.0; otherwise, below
// -min_trend, one moving from at or above the lower line to below it marks -1.0. A window with
// a non-finite line marks nothing. Fewer than lookback + trend_bars + 5 bars give all zeros.
// Fails only on unequal lengths (checked first).
error::SeriesResult rectangle(View opens, View highs, View lows, View closes, std::uint32_t min_points,
                              double slope_tolerance, double min_spread, std::uint32_t lookback,
                              std::uint32_t trend_bars, double min_trend);

}  // namespace indicators_core::patterns::rectangle
