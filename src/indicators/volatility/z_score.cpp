#include "indicators/volatility/z_score.h"

#include <cmath>
#include <string>

#include "indicators/trend/period_checks.h"

namespace indicators_core::volatility::z_score {

error::Result<void> z_score_into(View values, const std::optional<ZScoreConfig>& config, double* out) {
    using error::IndicatorError;
    const std::size_t p = config ? config->period.value_or(20) : 20;
    const std::size_t n = values.size();
    if (n < p)
        return std::unexpected(IndicatorError::invalid_input("Not enough data points. Need at least " +
                                                             std::to_string(p) + ", got " + std::to_string(n)));
    if (auto e = trend::zero_period_or_non_finite(p == 0, values)) return std::unexpected(std::move(*e));

    // The deviation is Welford's per window, so a window of equal values has exactly 0 and
    // keeps 0.0, even where the mean's running sum still carries a residue of older values.
    Series sd(n);
    internal::moving_std::std_dev_into(values, p, sd.data());
    internal::sma::sma_into(values, p, out);
    for (std::size_t i = 0; i < n; ++i) {
        const double mean = out[i], s = sd[i];
        out[i] = (!std::isnan(mean) && !std::isnan(s) && s > 0.0) ? (values[i] - mean) / s : 0.0;
    }
    return {};
}

error::SeriesResult z_score(View values, const std::optional<ZScoreConfig>& config) {
    return error::series_filled(values.size(), [&](double* out) { return z_score_into(values, config, out); });
}

}  // namespace indicators_core::volatility::z_score
