#include "indicators/patterns/rectangle.h"

#include <algorithm>
#include <cmath>

#include "indicators/patterns/window_lines.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::rectangle {

error::SeriesResult rectangle(View opens, View highs, View lows, View closes, std::uint32_t min_points,
                              double slope_tolerance, double min_spread, std::uint32_t lookback,
                              std::uint32_t trend_bars, double min_trend) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const std::uint64_t n = closes.size();
    Series pattern(n, 0.0);
    const std::uint64_t start = std::uint64_t{lookback} + trend_bars;
    if (n < start + 5) return pattern;
    window_lines::WindowLines lines(highs, lows, lookback, min_points);
    if (lines.hopeless()) return pattern;
    for (std::uint64_t i = std::max<std::uint64_t>(start, 1); i < n; ++i) {
        const auto pair = lines.at(i);
        if (!pair) continue;
        const auto& [a_u, b_u] = pair->upper.line;
        const auto& [a_l, b_l] = pair->lower.line;
        const double q_u = a_u / pair->upper.mean, q_l = a_l / pair->lower.mean;
        if (std::fabs(q_u) > slope_tolerance || std::fabs(q_l) > slope_tolerance) continue;
        const double x = static_cast<double>(i);
        const double upper = a_u * x + b_u, lower = a_l * x + b_l;
        if (min_spread > (upper - lower) / lower) continue;
        // The trend of the closes over the trend_bars bars that end where the window begins;
        // i >= lookback + trend_bars keeps both bars inside the series.
        const std::uint64_t begin = i - lookback, before = begin - trend_bars;
        const double trend = (closes[begin] - closes[before]) / closes[before];
        const double prev = closes[i - 1], close = closes[i];
        if (trend > min_trend && prev <= upper && close > upper) pattern[i] = 1.0;
        else if (trend < -min_trend && prev >= lower && close < lower) pattern[i] = -1.0;
    }
    return pattern;
}

}  // namespace indicators_core::patterns::rectangle
