#pragma once
// Double and triple tops and bottoms: consecutive pivots at a similar level, confirmed on the
// first later close beyond the neckline between them.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns {

namespace double_bottom {
// Consecutive troughs of the lows at least `min_separation` bars apart (default 10, lookaround
// default 2) whose lows differ by at most `tolerance` (default 0.03) of the first low; the
// neckline is the highest high from the first trough up to the bar before the second (NaN
// skipped; a span without a finite high has none), and the first later close above it gets +1.0. Fails only on unequal
// lengths (opens are the reference and serve no other purpose).
error::SeriesResult double_bottom(View opens, View highs, View lows, View closes, std::optional<double> tolerance,
                                  std::optional<std::uint32_t> min_separation, std::optional<std::uint32_t> lookaround);
}  // namespace double_bottom

namespace double_top {
// The mirror image on the peaks of the highs: the neckline is the lowest low between the two
// peaks, the first later close below it gets -1.0.
error::SeriesResult double_top(View opens, View highs, View lows, View closes, std::optional<double> tolerance,
                               std::optional<std::uint32_t> min_separation, std::optional<std::uint32_t> lookaround);
}  // namespace double_top

namespace triple_top_bottom {
// Three consecutive pivots (troughs of the lows when `bottom`, else peaks of the highs), each
// within `tolerance` of their mean, the middle one the most extreme; the neckline spans the
// first through the third pivot; the first later close beyond it gets +1.0 (bottom) or -1.0.
error::SeriesResult triple_top_bottom_internal(View opens, View highs, View lows, View closes, double tolerance,
                                               bool bottom, std::uint32_t min_separation, std::uint32_t lookaround);
}  // namespace triple_top_bottom

}  // namespace indicators_core::patterns
