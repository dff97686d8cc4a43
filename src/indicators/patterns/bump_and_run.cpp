#include "indicators/patterns/bump_and_run.h"

#include <cmath>
#include <limits>

#include "indicators/patterns/helpers.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::bump_and_run {

error::SeriesResult bump_and_run(View opens, View highs, View lows, View closes, std::uint32_t lead_in,
                                 double min_slope, double bump_threshold, std::uint32_t lookback) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const std::uint64_t n = closes.size(), k = lookback, l = lead_in;
    Series pattern(n, 0.0);
    // A bump zone of five bars or fewer is no bump.
    if (n < k + 5 || l + 5 >= k) return pattern;
    // Every bar refits its own lead-in: the least-squares sums are taken afresh in bar order,
    // as a sliding sum would round differently.
    std::vector<double> points(2 * l);
    for (std::uint64_t i = k; i < n; ++i) {
        const std::uint64_t s = i - k;
        double sum = 0.0;
        for (std::uint64_t j = 0; j < l; ++j) {
            points[2 * j] = static_cast<double>(s + j);
            points[2 * j + 1] = closes[s + j];
            sum += closes[s + j];
        }
        const auto [a, b] = helpers::linear_regression_internal(points);
        const double mean = l == 0 ? std::numeric_limits<double>::quiet_NaN() : sum / static_cast<double>(l);
        const double steepness = a / mean;
        if (min_slope > std::fabs(steepness)) continue;
        double bump = 0.0;
        for (std::uint64_t j = s + l; j < i; ++j) {
            const double d = std::fabs(closes[j] - (a * static_cast<double>(j) + b));
            if (d > bump) bump = d;  // a NaN distance never wins
        }
        if (bump_threshold > bump / mean) continue;
        const double line_prev = a * static_cast<double>(i - 1) + b, line_now = a * static_cast<double>(i) + b;
        if (steepness > 0.0 && closes[i - 1] > line_prev && closes[i] < line_now) pattern[i] = -1.0;
        else if (steepness < 0.0 && closes[i - 1] < line_prev && closes[i] > line_now) pattern[i] = 1.0;
    }
    return pattern;
}

}  // namespace indicators_core::patterns::bump_and_run
