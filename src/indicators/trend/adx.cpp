#include "indicators/trend/adx.h"

#include <cmath>
#include <string>

#include "indicators/internal/stages.h"
#include "indicators/trend/nan_skipping.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::adx {

error::Result<void> adx_into(View highs, View lows, View closes, const std::optional<ADXConfig>& config,
                             double* plus_di_out, double* minus_di_out, double* adx_out) {
    using error::IndicatorError;
    const std::size_t p = config ? config->period.value_or(14) : 14;
    const std::size_t n = highs.size();

    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));
    if (n <= p)
        return std::unexpected(IndicatorError::invalid_input(
            "Not enough data points. Need at least " + std::to_string(p + 1) + ", got " + std::to_string(n)));

    // One pass: the indicator's own true range and directional movement feed three Wilder
    // averages, whose indicators feed the fourth (the same operations, in the same order, as
    // separate passes over whole series).
    internal::stages::RmaStage smoothed_tr(p), smoothed_plus(p), smoothed_minus(p), smoothed_dx(p);
    for (std::size_t i = 0; i < n; ++i) {
        double tr = highs[0] - lows[0], plus_dm = 0.0, minus_dm = 0.0;
        if (i > 0) {
            // A NaN candidate is passed over.
            const double prev_close = closes[i - 1];
            tr = nan_skipping::max_of(highs[i] - lows[i], std::fabs(highs[i] - prev_close),
                                      std::fabs(lows[i] - prev_close));
            const double up = highs[i] - highs[i - 1];
            const double down = lows[i - 1] - lows[i];
            // A NaN move fails both comparisons and counts as no movement. The choices are
            // made without branches: the moves of real data are unpredictable.
            const bool plus = (up > 0) & (up > down);
            const bool minus = (down > 0) & (down > up);
            plus_dm = plus ? up : 0.0;
            minus_dm = minus ? down : 0.0;
        }
        const double str = smoothed_tr.push(tr);
        const double splus = smoothed_plus.push(plus_dm);
        const double sminus = smoothed_minus.push(minus_dm);
        // A zero, negative or NaN smoothed range leaves both indicators at 0.
        double plus_di = 0.0, minus_di = 0.0;
        if (str > 0) {
            plus_di = (splus / str) * 100.0;
            minus_di = (sminus / str) * 100.0;
        }
        const double sum = plus_di + minus_di;
        const double dx = sum > 0 ? (std::fabs(plus_di - minus_di) / sum) * 100.0 : 0.0;
        plus_di_out[i] = plus_di;
        minus_di_out[i] = minus_di;
        adx_out[i] = smoothed_dx.push(dx);
    }
    return {};
}

error::Result<ADXResult> adx(View highs, View lows, View closes, const std::optional<ADXConfig>& config) {
    const std::size_t n = highs.size();
    ADXResult out{Series(n), Series(n), Series(n)};
    if (auto done = adx_into(highs, lows, closes, config, out.plus_di.data(), out.minus_di.data(), out.adx.data());
        !done)
        return std::unexpected(std::move(done.error()));
    return out;
}

}  // namespace indicators_core::trend::adx
