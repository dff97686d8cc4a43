#pragma once
// The trailing-window line pair of the line-fit formations (broadening, channels, rectangle):
// swing highs and swing lows (lookaround 1) are found once; for each bar an upper line is
// fitted through the swing highs and a lower line through the swing lows that lie strictly
// inside the `lookback` bars before it. `scan` runs a formation's rule over those pairs.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/patterns/helpers.h"
#include "indicators/primitives.h"
#include "indicators/utils/equal_lengths.h"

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

// What a formation reads at bar i of its line pair.
struct Reading {
    double upper_slope, lower_slope;  // each line's slope divided by its mean
    double upper, lower;              // each line's value at bar i
    double prev, close;               // the closes of bars i - 1 and i
    // The close crossing up through the upper line, or down through the lower line.
    bool breaks_above() const { return prev <= upper && close > upper; }
    bool breaks_below() const { return prev >= lower && close < lower; }
};

// The pattern series of a line-fit formation: the length check of the four series, then n zeros
// when there are fewer than first_bar + 5 bars or no bar can have a formation; otherwise, from bar
// max(first_bar, 1) on, rule(i, reading) (1.0, -1.0 or 0.0) at each bar whose window has both
// lines, 0.0 at the others.
template <class Rule>
error::SeriesResult scan(View opens, View highs, View lows, View closes, std::uint32_t min_points,
                         std::uint32_t lookback, std::uint64_t first_bar, Rule rule) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const std::uint64_t n = closes.size();
    Series pattern(n, 0.0);
    if (n < first_bar + 5) return pattern;
    WindowLines lines(highs, lows, lookback, min_points);
    if (lines.hopeless()) return pattern;
    for (std::uint64_t i = std::max<std::uint64_t>(first_bar, 1); i < n; ++i) {
        const auto pair = lines.at(i);
        if (!pair) continue;
        const auto& [a_u, b_u] = pair->upper.line;
        const auto& [a_l, b_l] = pair->lower.line;
        const double x = static_cast<double>(i);
        const Reading reading{a_u / pair->upper.mean, a_l / pair->lower.mean, a_u * x + b_u,
                              a_l * x + b_l,          closes[i - 1],          closes[i]};
        pattern[i] = rule(i, reading);
    }
    return pattern;
}

}  // namespace indicators_core::patterns::window_lines
