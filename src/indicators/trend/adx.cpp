#include "indicators/trend/adx.h"

#include <cmath>
#include <string>

#include "indicators/trend/nan_skipping.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::adx {

error::Result<ADXResult> adx(View highs, View lows, View closes, const std::optional<ADXConfig>& config) {
    using error::IndicatorError;
    const std::size_t p = config ? config->period.value_or(14) : 14;
    const std::size_t n = highs.size();

    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));
    if (n <= p)
        return std::unexpected(IndicatorError::invalid_input(
            "Not enough data points. Need at least " + std::to_string(p + 1) + ", got " + std::to_string(n)));

    // The indicator's own true range: a NaN candidate is passed over.
    Series tr(n), plus_dm(n, 0.0), minus_dm(n, 0.0);
    tr[0] = highs[0] - lows[0];
    for (std::size_t i = 1; i < n; ++i) {
        const double prev_close = closes[i - 1];
        tr[i] = nan_skipping::max_of(highs[i] - lows[i], std::fabs(highs[i] - prev_close),
                                     std::fabs(lows[i] - prev_close));
        const double up = highs[i] - highs[i - 1];
        const double down = lows[i - 1] - lows[i];
        // A NaN move fails both comparisons and counts as no movement.
        if (up > 0 && up > down) plus_dm[i] = up;
        if (down > 0 && down > up) minus_dm[i] = down;
    }

    const Series smoothed_tr = rma::rma_internal(tr, p);
    const Series smoothed_plus = rma::rma_internal(plus_dm, p);
    const Series smoothed_minus = rma::rma_internal(minus_dm, p);

    ADXResult out{Series(n, 0.0), Series(n, 0.0), {}};
    Series dx(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        // A zero, negative or NaN smoothed range leaves both indicators at 0.
        if (smoothed_tr[i] > 0) {
            out.plus_di[i] = (smoothed_plus[i] / smoothed_tr[i]) * 100.0;
            out.minus_di[i] = (smoothed_minus[i] / smoothed_tr[i]) * 100.0;
        }
        const double sum = out.plus_di[i] + out.minus_di[i];
        if (sum > 0) dx[i] = (std::fabs(out.plus_di[i] - out.minus_di[i]) / sum) * 100.0;
    }
    out.adx = rma::rma_internal(dx, p);
    return out;
}

}  // namespace indicators_core::trend::adx
