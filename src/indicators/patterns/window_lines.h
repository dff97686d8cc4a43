#pragma once
// The trailing-window line pair of the line-fit formations (broadening, channels, rectangle):
// swing highs and swing lows (lookaround 1) are found once; for each bar an upper line is
// fitted through the swing highs and a lower line through the swing lows that lie strictly
// inside the `lookback` bars before it.
#include <cstdint>
#include <optional>

#include "indicators/patterns/helpers.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::window_lines {

struct LinePair {
    helpers::LineFit upper;  // through the window's swing highs
    helpers::LineFit lower;  // through the window's swing lows
};

// The line pairs of ascending bars. Bars must be asked in ascending order; a fit is reused
// while the pivots of the window stay the same, so each pair equals a fresh fit_line.
class WindowLines {
public:
    WindowLines(View highs, View lows, std::uint32_t lookback, std::uint32_t min_points);

    // Fewer than `min_points` swing highs or swing lows over the whole series: no bar can have
    // a formation.
    bool hopeless() const { return upper_.pivots.size() < min_points_ || lower_.pivots.size() < min_points_; }

    // The lines of bar i, whose window holds the pivots p with i - lookback < p < i; nothing
    // when the window holds fewer than `min_points` of either kind, or when a fitted line is
    // not a finite line (a NaN or infinite pivot value, or sums that overflow): missing data
    // never forms a pattern.
    std::optional<LinePair> at(std::uint64_t i);

private:
    struct Side {
        helpers::Indices pivots;
        std::size_t first = 0, end = 0;  // the window's pivots: pivots[first..end)
        std::optional<helpers::LineFit> fit;
    };
    // Moves the side's window to bar i and refits when its pivots changed; false when the
    // window holds too few pivots or the fit is not usable.
    bool advance(Side& side, View values, std::int64_t i);

    View highs_, lows_;
    std::int64_t lookback_;
    std::uint64_t min_points_;
    Side upper_, lower_;
};

// A line fit usable as a level: finite slope and intercept, and a finite mean whenever it was
// fitted through at least one value.
bool is_usable(const helpers::LineFit& fit, std::size_t points);

}  // namespace indicators_core::patterns::window_lines
