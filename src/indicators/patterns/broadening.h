#pragma once
// Broadening formations: an upper line through recent swing highs that rises and a lower line
// through recent swing lows that falls, and the close that breaks out of them.
#include <cstdint>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::broadening {

// Each bar i from max(lookback, 1) on is judged on the swing highs and lows (lookaround 1)
// strictly between bars i - lookback and i: with at least `min_points` of each, lines are
// fitted through them, and their slopes as fractions of their mean pivot price decide. An
// expanding formation (upper slope above `tolerance`, lower below -tolerance) marks +1.0 when
// the close moves from at or below the upper line's value at bar i to above it, else -1.0 when
// it moves from at or above the lower line's value to below it. A window with a non-finite
// line marks nothing. Fewer than lookback + 5 bars give all zeros. Fails only on unequal
// lengths (checked first; opens serve no other purpose).
error::SeriesResult broadening(View opens, View highs, View lows, View closes, std::uint32_t min_points,
                               double tolerance, std::uint32_t lookback);

}  // namespace indicators_core::patterns::broadening
