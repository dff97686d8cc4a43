#pragma once
// Head and shoulders: three consecutive pivots, the middle one the most extreme and the outer
// two at a similar level, confirmed on the first later bar beyond every bar of the pattern.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::head_and_shoulders {

// Tops from the peaks of the highs (lookaround 2): head strictly above both shoulders, each
// shoulder at least `min_distance` bars (default 5) from the head, the shoulders within
// `tolerance` (default 0.02) of their mean. The neckline is the lowest low from the first to the
// last shoulder (NaN skipped; a span without a finite low has none), and the first later bar
// whose low goes below it gets -1.0. Inverse patterns
// mirror this on the troughs of the lows and mark +1.0; they are written after every top, so a
// bar confirmed both ways holds +1.0. A `deviation` above 0 first smooths both highs and lows
// with the zig-zag filter. Fewer than 15 bars give all zeros. Fails only on unequal lengths
// (opens and closes serve only that check).
error::SeriesResult head_and_shoulders(View opens, View highs, View lows, View closes,
                                       std::optional<std::uint32_t> min_distance, std::optional<double> tolerance,
                                       std::optional<double> deviation);

}  // namespace indicators_core::patterns::head_and_shoulders
