#include "indicators/trend/super_trend.h"

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::super_trend {

error::Result<SuperTrendResult> super_trend(View highs, View lows, View closes, std::optional<std::uint32_t> period,
                                            std::optional<double> multiplier) {
    using error::IndicatorError;
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::size_t p = period.value_or(14);
    const double k = multiplier.value_or(3.0);
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));

    const std::size_t n = highs.size();
    SuperTrendResult out{Series(n, 0.0), std::vector<std::int32_t>(n, 0)};
    if (n < p) return out;

    const Series atr = rma::rma_internal(internal::true_range::tr_internal(highs, lows, closes), p);
    double upper = 0.0, lower = 0.0;  // final bands of the previous bar
    for (std::size_t i = p - 1; i < n; ++i) {
        const double mid = (highs[i] + lows[i]) * 0.5;
        const double basic_upper = mid + atr[i] * k;
        const double basic_lower = mid - atr[i] * k;
        double line;
        if (i == p - 1) {
            upper = basic_upper;
            lower = basic_lower;
            line = basic_upper;
        } else {
            const double prev_close = closes[i - 1];
            const double next_upper = (basic_upper < upper || prev_close > upper) ? basic_upper : upper;
            const double next_lower = (basic_lower > lower || prev_close < lower) ? basic_lower : lower;
            // The line is chosen from the previous close against the previous final upper
            // band alone, not from the band the line took on the previous bar. This is
            // deliberate: the SuperTrend strategies rely on exactly this line.
            line = prev_close <= upper ? next_upper : next_lower;
            upper = next_upper;
            lower = next_lower;
        }
        out.super_trend[i] = line;
        out.direction[i] = closes[i] > line ? 1 : -1;
    }
    return out;
}

}  // namespace indicators_core::trend::super_trend
