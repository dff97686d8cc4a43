#include "indicators/patterns/tops_bottoms.h"

#include <cmath>

#include "indicators/patterns/helpers.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns {

namespace {

using helpers::BreakoutScan;

// The pivots of one direction and the series they are taken from: troughs of the lows with a
// neckline from the highs for a bottom; peaks of the highs with a neckline from the lows for
// a top.
struct Side {
    bool bottom;
    View pivots_of, neckline_of;
    helpers::Indices pivots;

    Side(View highs, View lows, bool is_bottom, std::uint32_t lookaround)
        : bottom(is_bottom),
          pivots_of(is_bottom ? lows : highs),
          neckline_of(is_bottom ? highs : lows),
          pivots(is_bottom ? helpers::find_troughs_internal(lows, lookaround)
                           : helpers::find_peaks_internal(highs, lookaround)) {}

    // Marks the first close after `after` beyond the neckline over bars first..last; an all-NaN
    // span has no neckline and marks nothing.
    void confirm(const BreakoutScan& scan, std::size_t first, std::size_t last, std::size_t after, Series& out) const {
        const std::optional<double> neckline = helpers::extreme_of(neckline_of, first, last, !bottom);
        if (!neckline) return;
        const std::size_t k = scan.first_beyond(after + 1, *neckline);
        if (k < out.size()) out[k] = bottom ? 1.0 : -1.0;
    }
};

error::SeriesResult double_pattern(View opens, View highs, View lows, View closes, std::optional<double> tolerance,
                                   std::optional<std::uint32_t> min_separation, std::optional<std::uint32_t> lookaround,
                                   bool bottom) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const double tol = tolerance.value_or(0.03);
    const std::uint64_t separation = min_separation.value_or(10);
    const Side side(highs, lows, bottom, lookaround.value_or(2));
    Series out(opens.size(), 0.0);
    if (side.pivots.size() < 2) return out;
    const BreakoutScan scan(closes, !bottom);
    const View x = side.pivots_of;
    for (std::size_t i = 1; i < side.pivots.size(); ++i) {
        const std::uint64_t a = side.pivots[i - 1], b = side.pivots[i];
        if (b - a < separation) continue;
        if (std::fabs(x[a] - x[b]) / x[a] > tol) continue;  // a NaN ratio does not skip
        side.confirm(scan, a, b - 1, b, out);
    }
    return out;
}

}  // namespace

namespace double_bottom {
error::SeriesResult double_bottom(View opens, View highs, View lows, View closes, std::optional<double> tolerance,
                                  std::optional<std::uint32_t> min_separation,
                                  std::optional<std::uint32_t> lookaround) {
    return double_pattern(opens, highs, lows, closes, tolerance, min_separation, lookaround, true);
}
}  // namespace double_bottom

namespace double_top {
error::SeriesResult double_top(View opens, View highs, View lows, View closes, std::optional<double> tolerance,
                               std::optional<std::uint32_t> min_separation, std::optional<std::uint32_t> lookaround) {
    return double_pattern(opens, highs, lows, closes, tolerance, min_separation, lookaround, false);
}
}  // namespace double_top

namespace triple_top_bottom {
error::SeriesResult triple_top_bottom_internal(View opens, View highs, View lows, View closes, double tolerance,
                                               bool bottom, std::uint32_t min_separation, std::uint32_t lookaround) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const Side side(highs, lows, bottom, lookaround);
    Series out(opens.size(), 0.0);
    if (side.pivots.size() < 3) return out;
    const BreakoutScan scan(closes, !bottom);
    const View x = side.pivots_of;
    const std::uint64_t separation = min_separation;
    for (std::size_t j = 1; j + 1 < side.pivots.size(); ++j) {
        const std::uint64_t a = side.pivots[j - 1], b = side.pivots[j], c = side.pivots[j + 1];
        if (b - a < separation || c - b < separation) continue;
        const double m = (x[a] + x[b] + x[c]) / 3.0;
        if (std::fabs(x[a] - m) / m > tolerance || std::fabs(x[b] - m) / m > tolerance ||
            std::fabs(x[c] - m) / m > tolerance)
            continue;
        // The middle pivot must be the most extreme (a comparison with NaN does not skip).
        if (bottom ? (x[b] > x[a] || x[b] > x[c]) : (x[a] > x[b] || x[c] > x[b])) continue;
        side.confirm(scan, a, c, c, out);
    }
    return out;
}
}  // namespace triple_top_bottom

}  // namespace indicators_core::patterns
