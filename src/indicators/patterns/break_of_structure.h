#pragma once
// Breaks of structure: the close crossing the last confirmed swing high upward or swing low
// downward, or a least-squares trend line through the latest swings. A break against the last
// two swings (upward after falling highs and falling lows, downward after rising highs and
// rising lows) is a change of character, +2.0 / -2.0; any other break is +1.0 / -1.0.
#include <cstdint>
#include <optional>
#include <string>

#include "indicators/error.h"
#include "indicators/patterns/helpers.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::break_of_structure {

// The line through the chosen swings; the same fit every pattern module uses.
using helpers::fit_line;

// `lookaround` (default 2) is the swing width; a swing at bar p counts from bar p + lookaround + 1
// on. `mode` (default "horizontal", case-insensitive): "trendline" tests lines through the
// `trendline_points` (default 3) latest swings of each side, "either" tests both kinds of
// level, any other text the horizontal levels. Every bar is judged on its own, so a level can
// be broken again each time the close comes back to it. Fewer than 2 * lookaround + 5 bars or
// fewer than 2 trend-line points give all zeros. Fails only on unequal lengths.
error::SeriesResult break_of_structure(View highs, View lows, View closes, std::optional<std::uint32_t> lookaround,
                                       std::optional<std::string> mode, std::optional<std::uint32_t> trendline_points);

}  // namespace indicators_core::patterns::break_of_structure
