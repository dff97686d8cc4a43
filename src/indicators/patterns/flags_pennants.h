#pragma once
// Flags and pennants: a strong move (the pole), a short tight consolidation whose high and low
// lines are flat, converging or diverging, then a close that leaves it in the pole's direction.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::flags_pennants {

// For each consolidation end i, with P = `pole_length` (default 10) and C = `consolidation_bars`
// (default 10): the pole spans bars i-C-P..i-C and must range at least 5 % of its low; the
// consolidation spans bars i-C..i and may range at most half the pole's range; its fitted high
// and low lines must both be flat (|slope| < 0.0001), converging or diverging. The first of the
// next four closes beyond the consolidation high times (1 + `breakout_threshold`) after an
// upward pole gets +1.0, beyond its low times (1 - threshold) after a downward pole -1.0
// (default threshold 0.02). A span without a finite high or without a finite low (all NaN or
// infinite) is no level and makes no instance. Fails only on unequal lengths (opens are the reference and serve no
// other purpose).
error::SeriesResult flags_pennants(View opens, View highs, View lows, View closes,
                                   std::optional<std::uint32_t> pole_length,
                                   std::optional<std::uint32_t> consolidation_bars,
                                   std::optional<double> breakout_threshold);

}  // namespace indicators_core::patterns::flags_pennants
