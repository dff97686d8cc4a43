#pragma once
// Island reversals: a gap, a short cluster of bars left isolated by it, and a gap back the
// other way that covers it.
#include <cstdint>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::island_reversal {

// One pass over the highs and lows. A gap down at bar j (low[j-1] > high[j]) that follows the
// latest gap up at bar u with min_bars <= j - u - 1 <= max_bars, and lies wholly below the low
// of bar u - 1, marks -1.0; a gap up (low[j] > high[j-1]) after the latest gap down at bar d,
// wholly above the high of bar d - 1, marks +1.0 likewise. Each gap then becomes the latest
// of its kind. Comparisons with NaN find no gap and no mark. Fewer than 3 bars give all zeros.
// Fails only on unequal lengths (checked first; opens and closes serve no other purpose).
error::SeriesResult island_reversal(View opens, View highs, View lows, View closes, std::uint32_t min_bars,
                                    std::uint32_t max_bars);

}  // namespace indicators_core::patterns::island_reversal
