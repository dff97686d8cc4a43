#include "indicators/patterns/head_and_shoulders.h"

#include <cmath>

#include "indicators/patterns/helpers.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::head_and_shoulders {

namespace {

// One direction: the pivots of `x`, the series the neckline and breakout come from, and
// whether the pattern is inverse (troughs, breakout upwards).
void mark(View x, View neck_of, bool inverse, std::uint64_t min_distance, double tolerance, Series& out) {
    const helpers::Indices p = inverse ? helpers::find_troughs_internal(x, 2) : helpers::find_peaks_internal(x, 2);
    if (p.size() < 3) return;
    // Breakouts are found in O(log n) each, so long gaps before a breakout cost nothing.
    const helpers::BreakoutScan scan(neck_of, !inverse);
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const std::uint64_t s1 = p[i - 1], hd = p[i], s2 = p[i + 1];
        if (hd - s1 < min_distance || s2 - hd < min_distance) continue;
        const bool head_extreme = inverse ? (x[hd] < x[s1] && x[hd] < x[s2]) : (x[hd] > x[s1] && x[hd] > x[s2]);
        if (!head_extreme) continue;  // a NaN comparison skips
        if (!(std::fabs(x[s1] - x[s2]) <= tolerance * (x[s1] + x[s2]) / 2)) continue;
        // A span with no number has no neckline: missing data never confirms a pattern.
        const std::optional<double> neckline = helpers::extreme_of(neck_of, s1, s2, !inverse);
        if (!neckline) continue;
        const std::size_t k = scan.first_beyond(s2 + 1, *neckline);
        if (k < out.size()) out[k] = inverse ? 1.0 : -1.0;
    }
}

}  // namespace

error::SeriesResult head_and_shoulders(View opens, View highs, View lows, View closes,
                                       std::optional<std::uint32_t> min_distance, std::optional<double> tolerance,
                                       std::optional<double> deviation) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const std::uint64_t distance = min_distance.value_or(5);
    const double tol = tolerance.value_or(0.02);
    const double dev = deviation.value_or(0.0);
    Series out(opens.size(), 0.0);
    if (out.size() < 15) return out;
    // Smoothed copies only when asked for (NaN and non-positive deviations smooth nothing).
    Series smooth_h, smooth_l;
    View h = highs, l = lows;
    if (dev > 0) {
        smooth_h = helpers::zig_zag_filter_internal(highs, dev);
        smooth_l = helpers::zig_zag_filter_internal(lows, dev);
        h = smooth_h;
        l = smooth_l;
    }
    mark(h, l, false, distance, tol, out);
    mark(l, h, true, distance, tol, out);
    return out;
}

}  // namespace indicators_core::patterns::head_and_shoulders
