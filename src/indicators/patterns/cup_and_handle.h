#pragma once
// Cup and handle: a deep swing low with a rim on each side, then a short handle after the right
// rim that gives back little of the cup's right side; the first close above the handle's high
// confirms the pattern (+1.0; nothing is ever marked -1.0).
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::cup_and_handle {

// Cup bottoms are the swing lows of the lows (lookaround 5). With D = `min_duration` (default
// 20) the cup spans D/2 bars on each side of its bottom and the handle up to D/4 + 1 bars (at
// least 6). The cup must be at least `cup_depth` (default 0.15) of the rim level deep and the
// handle's low may retrace at most `handle_retracement` (default 0.3) of the cup's right side.
// Highs and lows that are NaN are skipped by every extreme; a span without a finite value (NaN
// and infinities alone) is no level.
// Fails only on unequal lengths (opens are the reference and serve no other purpose).
error::SeriesResult cup_and_handle(View opens, View highs, View lows, View closes, std::optional<double> cup_depth,
                                   std::optional<double> handle_retracement, std::optional<std::uint32_t> min_duration);

}  // namespace indicators_core::patterns::cup_and_handle
