/*
 * Computes the chandelier exit stops from highs, lows and closes. Every check comes before any
 * write, so a failure leaves the caller's buffers untouched. The window extremes are written
 * straight into the two output buffers. The loop then reads each bar's extreme back and overwrites
 * it with the stop, shifted by three average true ranges.
 */
#include "indicators/volatility/chandelier_exit.h"

#include <cmath>
#include <limits>

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::volatility::chandelier_exit {

error::Result<void> ce_into(View highs, View lows, View closes, std::optional<std::uint32_t> period, double* long_out,
                            double* short_out) {
    using error::IndicatorError;
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::size_t n = highs.size();
    if (n == 0)
        return std::unexpected(IndicatorError::invalid_input("Highs, lows, and closings arrays cannot be empty"));
    // A period is only refused when it is zero; there is no upper bound here.
    const std::size_t p = period.value_or(22);
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));

    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    // Wilder smoothing of the true range. It has no warm-up NaN, so with finite input both stops
    // exist from bar 0.
    const Series atr = trend::rma::rma_internal(internal::true_range::tr_internal(highs, lows, closes), p);
    // The output buffers hold the highest high and lowest low for now; each bar reads them back
    // before it is overwritten.
    utils::rolling::window_max_into(highs, p, long_out);
    utils::rolling::window_min_into(lows, p, short_out);
    for (std::size_t i = 0; i < n; ++i) {
        const double a3 = atr[i] * 3.0;
        const double hh = long_out[i], ll = short_out[i];
        // A NaN average makes both lines NaN at that bar, whatever the extremes are.
        const bool no_atr = std::isnan(a3);
        long_out[i] = no_atr || std::isnan(hh) ? NaN : hh - a3;
        // For example, a lowest low of 50 and an ATR of 2 give a short stop of 50 + 6 = 56.
        short_out[i] = no_atr || std::isnan(ll) ? NaN : ll + a3;
    }
    return {};
}

error::Result<ChandelierExitResult> ce(View highs, View lows, View closes, std::optional<std::uint32_t> period) {
    const std::size_t n = highs.size();
    return error::filled(ChandelierExitResult{Series(n), Series(n)}, [&](ChandelierExitResult& r) {
        return ce_into(highs, lows, closes, period, r.long_.data(), r.short_.data());
    });
}

}  // namespace indicators_core::volatility::chandelier_exit
