#include "indicators/patterns/triangles_wedges.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "indicators/patterns/helpers.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns {

namespace {

using helpers::Indices;
using helpers::Line;

// The pivots of one side that lie in a window moving right: two pointers over the ascending
// pivot list, so each bar costs no more than the pivots that enter or leave.
struct PivotWindow {
    const Indices& pivots;
    std::size_t begin = 0, end = 0;  // pivots[begin..end) lie in the window

    // Window of bars first..(stop - 1); both bounds never move left.
    void move_to(std::uint64_t first, std::uint64_t stop) {
        while (end < pivots.size() && pivots[end] < stop) ++end;
        while (begin < end && pivots[begin] < first) ++begin;
    }
    std::uint64_t count() const { return end - begin; }
};

// The line through the last `count` pivots before pivots[end] (bar index as x, price as y) and
// the mean of their prices. The same pivots give the same line, so it is refitted only when
// `end` moves.
class TrailingFit {
public:
    TrailingFit(const Indices& pivots, View prices, std::uint64_t count)
        : pivots_(pivots), prices_(prices), count_(count) {}

    // Called only with end >= count.
    void fit(std::size_t end) {
        if (end == fitted_end_) return;
        fitted_end_ = end;
        points_.clear();
        double sum = 0.0;
        for (std::size_t j = end - count_; j < end; ++j) {
            const double y = prices_[pivots_[j]];
            points_.push_back(static_cast<double>(pivots_[j]));
            points_.push_back(y);
            sum += y;
        }
        line_ = helpers::linear_regression_internal(points_);
        mean_ = sum / static_cast<double>(count_);
    }
    double slope() const { return line_[0]; }
    double mean() const { return mean_; }
    double at(std::uint64_t bar) const { return line_[0] * static_cast<double>(bar) + line_[1]; }

private:
    const Indices& pivots_;
    View prices_;
    std::uint64_t count_;
    std::size_t fitted_end_ = std::numeric_limits<std::size_t>::max();
    std::vector<double> points_;
    Line line_{0.0, 0.0};
    double mean_ = 0.0;
};

// The close crosses from at-or-below the line on the bar before v to above it on bar v (from
// at-or-above to below when `down`); a NaN anywhere makes no cross.
bool crosses(View closes, const TrailingFit& line, std::uint64_t v, bool down) {
    const double before = line.at(v - 1), now = line.at(v);
    return down ? closes[v - 1] >= before && closes[v] < now : closes[v - 1] <= before && closes[v] > now;
}

}  // namespace

namespace triangles {
error::SeriesResult triangles(View opens, View highs, View lows, View closes, std::optional<std::uint32_t> min_points,
                              std::optional<double> tolerance, std::optional<double> convergence_tolerance) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    constexpr std::uint64_t kWindow = 120;
    const std::uint64_t n = opens.size(), m = min_points.value_or(4);
    const double tol = tolerance.value_or(0.01), c = convergence_tolerance.value_or(0.001);
    Series out(n, 0.0);
    if (n <= kWindow) return out;
    const Indices peaks = helpers::find_peaks_internal(highs, 1), troughs = helpers::find_troughs_internal(lows, 1);
    if (peaks.size() < 2 || troughs.size() < 2) return out;

    PivotWindow high_window{peaks}, low_window{troughs};
    TrailingFit upper(peaks, highs, m), lower(troughs, lows, m);
    for (std::uint64_t v = kWindow; v < n; ++v) {
        high_window.move_to(v - kWindow, v);
        low_window.move_to(v - kWindow, v);
        if (high_window.count() < m || low_window.count() < m) continue;
        upper.fit(high_window.end);
        lower.fit(low_window.end);
        const double su = upper.slope(), sl = lower.slope();
        const bool up = crosses(closes, upper, v, false), down = crosses(closes, lower, v, true);
        // The first matching shape decides; a slope may count as flat and as sloped at once.
        if (tol > std::fabs(su) && sl > c) {
            if (up) out[v] = 1.0;
        } else if (tol > std::fabs(sl) && su < -c) {
            if (down) out[v] = -1.0;
        } else if (su < -c && sl > c) {
            if (up) out[v] = 1.0;
            else if (down) out[v] = -1.0;
        }
    }
    return out;
}
}  // namespace triangles

namespace wedges {
error::SeriesResult wedges(View opens, View highs, View lows, View closes, std::optional<std::uint32_t> min_points,
                           std::optional<double> slope_tolerance, std::optional<std::uint32_t> lookback) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const std::uint64_t n = opens.size();
    const std::uint64_t count = std::max<std::uint64_t>(min_points.value_or(4), 2);
    const std::uint64_t span = lookback.value_or(120);
    const double tol = slope_tolerance.value_or(0.0001);
    Series out(n, 0.0);
    if (n < span + 5) return out;  // 64-bit: no wrap for any lookback
    const Indices peaks = helpers::find_peaks_internal(highs, 1), troughs = helpers::find_troughs_internal(lows, 1);
    if (peaks.size() < count || troughs.size() < count) return out;

    PivotWindow high_window{peaks}, low_window{troughs};
    TrailingFit upper(peaks, highs, count), lower(troughs, lows, count);
    for (std::uint64_t v = span; v < n; ++v) {
        high_window.move_to(v + 1 - span, v);  // bar v - span itself is outside
        low_window.move_to(v + 1 - span, v);
        if (high_window.count() < count || low_window.count() < count) continue;
        upper.fit(high_window.end);
        lower.fit(low_window.end);
        const double mu = upper.mean(), ml = lower.mean();
        if (mu <= 0.0 || ml <= 0.0) continue;
        const double ru = upper.slope() / mu, rl = lower.slope() / ml;
        if (ru > rl && ru > tol && rl > tol) {
            if (crosses(closes, lower, v, true)) out[v] = -1.0;
        } else if (rl > ru && ru < -tol && rl < -tol) {
            if (crosses(closes, upper, v, false)) out[v] = 1.0;
        }
    }
    return out;
}
}  // namespace wedges

}  // namespace indicators_core::patterns
