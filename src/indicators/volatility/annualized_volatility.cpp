#include "indicators/volatility/annualized_volatility.h"

#include <algorithm>
#include <cmath>

namespace indicators_core::volatility::annualized_volatility {

// Every bar is defined over the whole expanding window in two passes: the mean of the returns
// (summed in index order), then the sum of squared deviations from that mean (in index order).
// The returns are formed once, and the mean's sum at bar i is the one at bar i - 1 plus one
// more return, added in the same order as a fresh sum; the deviations depend on each bar's own
// mean and are summed afresh.
void annualized_volatility_into(View values, std::optional<std::uint32_t> periods, double* out) {
    const std::size_t n = values.size();
    std::fill_n(out, std::min<std::size_t>(n, 2), 0.0);
    if (n < 3) return;
    const double factor = periods ? std::sqrt(static_cast<double>(*periods)) : 15.874507866387544;

    Series r(n - 1);
    for (std::size_t j = 0; j + 1 < n; ++j) r[j] = std::log(values[j + 1] / values[j]);
    // A return that is not finite makes the spread of every window holding it NaN, so 0.0.
    const std::size_t first_bad = first_non_finite(r);

    double sum = r[0];
    for (std::size_t i = 2; i < n; ++i) {
        if (i - 1 >= first_bad) {
            std::fill(out + i, out + n, 0.0);
            return;
        }
        sum = sum + r[i - 1];
        const double mean = sum / static_cast<double>(i);
        double ss = 0.0;
        for (std::size_t j = 0; j < i; ++j) {
            const double d = r[j] - mean;
            ss = ss + d * d;
        }
        const double v = std::sqrt(ss / static_cast<double>(i - 1)) * factor;
        out[i] = std::isnan(v) ? 0.0 : v;
    }
}

error::SeriesResult annualized_volatility(View values, std::optional<std::uint32_t> periods) {
    Series out(values.size());
    annualized_volatility_into(values, periods, out.data());
    return out;
}

}  // namespace indicators_core::volatility::annualized_volatility
