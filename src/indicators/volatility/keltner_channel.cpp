/*
 * Computes the Keltner channel: an EMA of the closes as the middle line, with bands two smoothed
 * true ranges away from it. The lower buffer doubles as scratch space for the average true range.
 * The bands are written in one pass once both series exist.
 */
#include "indicators/volatility/keltner_channel.h"

#include <cmath>
#include <limits>

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::volatility::keltner_channel {

error::Result<void> kc_into(View highs, View lows, View closes, std::optional<std::uint32_t> period, double* upper,
                            double* middle, double* lower) {
    using error::IndicatorError;
    // Runs before the period check, so mismatched lengths are reported even with period 0.
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::size_t p = period.value_or(20);
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));

    // With n of 0 the loop does nothing and the three lines stay empty.
    const std::size_t n = highs.size();
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    // The average true range goes into the lower buffer, which each bar reads before writing.
    double* atr = lower;
    trend::rma::rma_into(internal::true_range::tr_internal(highs, lows, closes), p, atr);
    internal::ema::ema_into(closes, p, middle);
    for (std::size_t i = 0; i < n; ++i) {
        const double m = middle[i], a = atr[i];
        if (std::isnan(m) || std::isnan(a)) {
            upper[i] = lower[i] = NaN;
        } else {
            // For example, a middle of 100 and an ATR of 1.5 give an upper band of 103 and a lower
            // band of 97.
            upper[i] = m + 2.0 * a;
            lower[i] = m - 2.0 * a;
        }
    }
    return {};
}

error::Result<BBResult> kc(View highs, View lows, View closes, std::optional<std::uint32_t> period) {
    const std::size_t n = highs.size();
    return error::filled(BBResult{Series(n), Series(n), Series(n)}, [&](BBResult& r) {
        return kc_into(highs, lows, closes, period, r.upper.data(), r.middle.data(), r.lower.data());
    });
}

}  // namespace indicators_core::volatility::keltner_channel
