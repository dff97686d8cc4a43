#include "indicators/patterns/flags_pennants.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "indicators/patterns/helpers.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::flags_pennants {

namespace {

constexpr double kMinPoleRange = 0.05;  // of the pole low
constexpr double kMaxBoxRange = 0.5;    // of the pole range
constexpr double kFlat = 0.0001;        // slope bound, price per bar
constexpr std::uint64_t kBreakoutBars = 4;

// The highest high and lowest low of the `span` bars ending at each bar, NaN skipped.
struct SpanExtremes {
    Series high, low;
    SpanExtremes(View highs, View lows, std::size_t span) : high(highs.size()), low(lows.size()) {
        utils::rolling::window_max_into(highs, span, high.data());
        utils::rolling::window_min_into(lows, span, low.data());
    }
};

// Slope of the least-squares line through (k, values[k]) for k = first..last.
double slope_over(View values, std::size_t first, std::size_t last, std::vector<double>& points) {
    points.clear();
    for (std::size_t k = first; k <= last; ++k) {
        points.push_back(static_cast<double>(k));
        points.push_back(values[k]);
    }
    return helpers::linear_regression_internal(points)[0];
}

bool flat_converging_or_diverging(double su, double sl) {
    const bool sloped = std::fabs(su) > kFlat && std::fabs(sl) > kFlat;
    const bool flat = std::fabs(su) < kFlat && std::fabs(sl) < kFlat;
    return (sloped && su < 0.0 && sl > 0.0) || (sloped && su > 0.0 && sl < 0.0) || flat;
}

}  // namespace

error::SeriesResult flags_pennants(View opens, View highs, View lows, View closes,
                                   std::optional<std::uint32_t> pole_length,
                                   std::optional<std::uint32_t> consolidation_bars,
                                   std::optional<double> breakout_threshold) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const std::uint64_t n = opens.size();
    const std::uint64_t pole = pole_length.value_or(10), box = consolidation_bars.value_or(10);
    const double t = breakout_threshold.value_or(0.02);
    Series out(n, 0.0);
    if (n < pole + box + 5) return out;  // 64-bit: no wrap for any pair of counts

    // Pole extremes of the pole+1 bars ending at each bar, consolidation extremes of the box+1.
    const SpanExtremes pole_span(highs, lows, pole + 1), box_span(highs, lows, box + 1);
    // Whether bars first..last hold a finite high and a finite low: a span of NaN and infinities
    // alone has no extremes (an infinite box edge would be broken by every finite close).
    const helpers::FiniteSpans finite_highs(highs), finite_lows(lows);
    const auto has_levels = [&](std::uint64_t first, std::uint64_t last) {
        return finite_highs.any(first, last) && finite_lows.any(first, last);
    };
    std::vector<double> points;
    points.reserve(2 * (box + 1));
    for (std::uint64_t i = pole + box; i < n; ++i) {
        const std::uint64_t start = i - box;  // last pole bar and first consolidation bar
        if (!has_levels(start - pole, start)) continue;
        const double pole_high = pole_span.high[start], pole_low = pole_span.low[start];
        if ((pole_high - pole_low) / pole_low < kMinPoleRange) continue;  // a NaN ratio passes
        if (!has_levels(start, i)) continue;
        const double box_high = box_span.high[i], box_low = box_span.low[i];
        if (box_high - box_low > kMaxBoxRange * (pole_high - pole_low)) continue;

        // The breakout bar first: it is a few comparisons, and without one the lines need no fit.
        const bool upward = closes[start] > closes[start - pole];
        const double level = upward ? box_high * (1.0 + t) : box_low * (1.0 - t);
        const std::uint64_t last = std::min(i + kBreakoutBars, n - 1);
        std::uint64_t m = i + 1;
        while (m <= last && !(upward ? closes[m] > level : closes[m] < level)) ++m;
        if (m > last) continue;

        const double su = slope_over(highs, start, i, points), sl = slope_over(lows, start, i, points);
        if (flat_converging_or_diverging(su, sl)) out[m] = upward ? 1.0 : -1.0;
    }
    return out;
}

}  // namespace indicators_core::patterns::flags_pennants
