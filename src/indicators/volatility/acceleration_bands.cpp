/*
 * Computes acceleration bands. ab_into checks the three series and the period, then widens each
 * bar's high and low by its relative range times the multiplier. It then writes simple moving
 * averages of the widened highs, the closes and the widened lows into the caller's buffers. ab
 * allocates three series of highs.size() values and fills them through ab_into.
 */
#include "indicators/volatility/acceleration_bands.h"

#include <cmath>

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::volatility::acceleration_bands {

error::Result<void> ab_into(View highs, View lows, View closes, std::optional<std::uint32_t> period,
                            std::optional<double> multiplier, double* upper, double* middle, double* lower) {
    using error::IndicatorError;
    // Lengths are checked before emptiness, so empty highs with three lows report a length
    // mismatch at index 1.
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::size_t n = highs.size();
    if (n == 0)
        return std::unexpected(IndicatorError::invalid_input("Highs, lows, and closings arrays cannot be empty"));
    const std::size_t p = period.value_or(20);
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));
    const double m = multiplier.value_or(4.0);

    // The widened highs and lows, then their moving averages (which read each value again
    // p bars later, so they cannot be averaged in place).
    Series raw_upper(n), raw_lower(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double h = highs[i], l = lows[i];
        const double sum = h + l;
        // For example, h = 11, l = 9 and m = 4 give f = 2 / 20 = 0.1 and v = 0.4, so the raw upper
        // value is 1.4 * 11 = 15.4 and the raw lower value is 0.6 * 9 = 5.4.
        const double f = std::fabs(sum) > 1e-10 ? (h - l) / sum : 0.0;  // a NaN sum is no widening
        const double v = f * m;
        raw_upper[i] = (1.0 + v) * h;
        raw_lower[i] = (1.0 - v) * l;
    }
    internal::sma::sma_into(raw_upper, p, upper);
    internal::sma::sma_into(closes, p, middle);
    internal::sma::sma_into(raw_lower, p, lower);
    return {};
}

error::Result<BBResult> ab(View highs, View lows, View closes, std::optional<std::uint32_t> period,
                           std::optional<double> multiplier) {
    const std::size_t n = highs.size();
    return error::filled(BBResult{Series(n), Series(n), Series(n)}, [&](BBResult& r) {
        return ab_into(highs, lows, closes, period, multiplier, r.upper.data(), r.middle.data(), r.lower.data());
    });
}

}  // namespace indicators_core::volatility::acceleration_bands
