#pragma once
// Morning and evening stars: a long candle, a small-bodied star set off from it, and a candle
// of the opposite colour with a body larger than the star's.
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::stars {

// Candles 1, 2, 3 are bars j-2, j-1, j. The star's body must stay strictly below
// `body_ratio_threshold` (default 0.3) times the first body, and the third body must exceed the
// star's. Morning star (+1.0 at j): bearish first candle, bullish third, and the star's lower
// body edge above h1 * (1 - `gap_threshold`) (default 0.001): the star sits above the first
// candle's high, within the tolerance. Evening star (-1.0): bullish first candle, bearish
// third, the star's upper body edge below l1 * (1 + gap_threshold), beneath the first candle's
// low. Fails only on unequal lengths.
error::SeriesResult stars(View opens, View highs, View lows, View closes, std::optional<double> body_ratio_threshold,
                          std::optional<double> gap_threshold);

}  // namespace indicators_core::patterns::stars
