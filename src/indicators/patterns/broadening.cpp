#include "indicators/patterns/broadening.h"

#include <algorithm>

#include "indicators/patterns/window_lines.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::broadening {

error::SeriesResult broadening(View opens, View highs, View lows, View closes, std::uint32_t min_points,
                               double tolerance, std::uint32_t lookback) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const std::uint64_t n = closes.size();
    Series pattern(n, 0.0);
    if (n < std::uint64_t{lookback} + 5) return pattern;
    window_lines::WindowLines lines(highs, lows, lookback, min_points);
    if (lines.hopeless()) return pattern;
    for (std::uint64_t i = std::max<std::uint64_t>(lookback, 1); i < n; ++i) {
        const auto pair = lines.at(i);
        if (!pair) continue;
        const auto& [a_u, b_u] = pair->upper.line;
        const auto& [a_l, b_l] = pair->lower.line;
        const double q_u = a_u / pair->upper.mean, q_l = a_l / pair->lower.mean;
        if (!(q_u > tolerance && q_l < -tolerance)) continue;
        const double x = static_cast<double>(i);
        const double upper = a_u * x + b_u, lower = a_l * x + b_l;
        const double prev = closes[i - 1], close = closes[i];
        if (prev <= upper && close > upper) pattern[i] = 1.0;
        else if (prev >= lower && close < lower) pattern[i] = -1.0;
    }
    return pattern;
}

}  // namespace indicators_core::patterns::broadening
