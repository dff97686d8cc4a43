#pragma once
// What every chart-pattern detector shares: the pivot search, the least-squares line through
// a flat point list and through chosen bars, and the zig-zag filter. None of them fails.
//
// A detector's pattern series has one value per bar, created as 0.0: a confirming bar gets
// +1.0 (bullish) or -1.0 (bearish), assigned, not added, so a bar confirmed twice keeps the
// last mark. No NaN and no warm-up filler, whatever the inputs hold.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "indicators/primitives.h"

namespace indicators_core::patterns::helpers {

using Indices = std::vector<std::uint64_t>;
using Line = std::array<double, 2>;  // slope, intercept: the line's value at x is slope * x + intercept

struct LineFit {
    Line line;
    double mean;  // mean of the fitted y values
};

// Bars strictly above (below) each of the `lookaround` bars on either side, in ascending
// order; a comparison with NaN never disqualifies, and bars closer than `lookaround` to an end
// are never pivots. Lookaround 0 gives every bar.
Indices find_peaks_internal(View values, std::uint32_t lookaround);
Indices find_troughs_internal(View values, std::uint32_t lookaround);

// Least-squares line through the points x0, y0, x1, y1, ...; [0.0, 0.0] for fewer than two
// points or an odd count. Points that all share one x give slope 0.0 and the mean y; points
// that all share one finite y give slope 0.0 and that y.
Line linear_regression_internal(View points);

// The line through (i, values[i]) for each index, and the mean of those values. One index
// gives [0, 0]; none gives [0, 0] and a NaN mean.
LineFit fit_line(const Indices& indices, View values);

// The first bar at or after `from` whose value lies beyond a level (above it, or below it when
// `below`), in O(log n) per question over a tree of window extremes built once. NaN values are
// never beyond any level. Gives values.size() when no bar is.
class BreakoutScan {
public:
    BreakoutScan(View values, bool below);
    std::size_t first_beyond(std::size_t from, double level) const;

private:
    bool beyond(double x, double level) const { return below_ ? x < level : x > level; }
    std::size_t n_ = 0, leaves_ = 1;
    bool below_;
    std::vector<double> tree_;  // 1-based; leaf i at leaves_ + i
};

// Highest (lowest when `lowest`) value of bars first..last inclusive, NaN values skipped;
// nullopt when no value is finite: a span of NaN and infinities alone has no level (its
// extreme would be an infinity that every finite close breaks), so missing data never stands
// in for one.
std::optional<double> extreme_of(View values, std::size_t first, std::size_t last, bool lowest);

// Whether a span of bars holds a finite value, in O(1) per span from counts made once: the
// test extreme_of makes, for detectors that take their extremes another way.
class FiniteSpans {
public:
    explicit FiniteSpans(View values);
    // Bars first..last inclusive, first <= last < values.size().
    bool any(std::size_t first, std::size_t last) const { return before_[last + 1] > before_[first]; }

private:
    std::vector<std::uint64_t> before_;  // at i: how many of bars 0..i-1 are finite
};

// Every bar holds the value of the latest pivot at or before it; a bar becomes a pivot when
// it moves at least `deviation` (a fraction, either direction) from the last pivot's value.
Series zig_zag_filter_internal(View values, double deviation);

}  // namespace indicators_core::patterns::helpers
