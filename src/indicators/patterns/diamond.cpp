#include "indicators/patterns/diamond.h"

#include <algorithm>

#include "indicators/patterns/helpers.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::diamond {

using helpers::fit_line;

namespace {

// The pivots of one kind that lie in a window moving forward one bar at a time: two pointers
// into the ascending pivot list.
struct WindowPivots {
    const helpers::Indices& all;
    std::size_t first = 0, end = 0;  // all[first..end) lie in the window

    // Moves to the bars first_bar..end_bar-1.
    void move_to(std::uint64_t first_bar, std::uint64_t end_bar) {
        while (first < all.size() && all[first] < first_bar) ++first;
        end = std::max(end, first);
        while (end < all.size() && all[end] < end_bar) ++end;
    }
    std::size_t count() const { return end - first; }
};

// The two lines of one kind: through the earlier half of the window's pivots and through the
// later half (which takes the odd pivot).
struct Halves {
    helpers::LineFit early, late;
};

Halves fit_halves(const WindowPivots& w, View values, helpers::Indices& scratch) {
    const std::size_t mid = w.first + w.count() / 2;
    Halves h;
    scratch.assign(w.all.begin() + w.first, w.all.begin() + mid);
    h.early = fit_line(scratch, values);
    scratch.assign(w.all.begin() + mid, w.all.begin() + w.end);
    h.late = fit_line(scratch, values);
    return h;
}

double relative_slope(const helpers::LineFit& f) { return f.line[0] / f.mean; }

double at(const helpers::Line& line, double x) { return line[0] * x + line[1]; }

}  // namespace

error::SeriesResult diamond_internal(View opens, View highs, View lows, View closes, double tolerance,
                                     double breakout_threshold, bool bottom, std::uint32_t min_points,
                                     std::uint32_t lookback) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const std::uint64_t n = opens.size(), window = lookback, need = 2 * static_cast<std::uint64_t>(min_points);
    Series out(n, 0.0);
    if (n < window + 10) return out;
    const helpers::Indices peaks = helpers::find_peaks_internal(highs, 1);
    const helpers::Indices troughs = helpers::find_troughs_internal(lows, 1);
    if (peaks.size() < 4 || troughs.size() < 4) return out;

    WindowPivots upper{peaks}, lower{troughs};
    helpers::Indices scratch;
    // The lines change only when a pivot enters or leaves the window; between such bars the
    // previous fits (and their verdict) are reused.
    std::size_t key[4] = {1, 0, 1, 0};  // no window has first > end: the first fit always runs
    bool shaped = false;
    helpers::Line up{}, lo{};
    // Bar 0 (lookback 0) has an empty window and no previous close: it is never a breakout.
    for (std::uint64_t v = std::max<std::uint64_t>(window, 1); v < n; ++v) {
        upper.move_to(v - window + 1, v);
        lower.move_to(v - window + 1, v);
        if (upper.count() < need || lower.count() < need) continue;
        if (key[0] != upper.first || key[1] != upper.end || key[2] != lower.first || key[3] != lower.end) {
            key[0] = upper.first, key[1] = upper.end, key[2] = lower.first, key[3] = lower.end;
            const Halves u = fit_halves(upper, highs, scratch), l = fit_halves(lower, lows, scratch);
            // Widening, then narrowing; a NaN relative slope (a half without pivots, NaN
            // prices) fails its test.
            shaped = relative_slope(u.early) > tolerance && relative_slope(l.early) < -tolerance &&
                     relative_slope(u.late) < -tolerance && relative_slope(l.late) > tolerance;
            up = u.late.line;
            lo = l.late.line;
        }
        if (!shaped) continue;
        const double x = static_cast<double>(v), prev = static_cast<double>(v - 1);
        if (at(lo, x) >= at(up, x)) continue;  // the narrowing lines have met
        if (bottom) {
            if (closes[v - 1] <= at(up, prev) && closes[v] > at(up, x) * (1.0 + breakout_threshold)) out[v] = 1.0;
        } else {
            if (closes[v - 1] >= at(lo, prev) && closes[v] < at(lo, x) * (1.0 - breakout_threshold)) out[v] = -1.0;
        }
    }
    return out;
}

}  // namespace indicators_core::patterns::diamond
