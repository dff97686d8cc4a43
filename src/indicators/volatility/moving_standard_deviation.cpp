/*
 * Validates the moving standard deviation's inputs and hands the windowed computation to the
 * shared Welford-based routine. The default period is 4.
 */
#include "indicators/volatility/moving_standard_deviation.h"

#include "indicators/trend/period_checks.h"

namespace indicators_core::volatility::moving_standard_deviation {

error::Result<void> mstd_into(View values, const std::optional<MSTDConfig>& config, double* out) {
    const std::size_t p = config ? config->period.value_or(4) : 4;
    // The zero period is reported before any non-finite value. Nothing is written unless both
    // checks pass.
    if (auto e = trend::zero_period_or_non_finite(p == 0, values)) return std::unexpected(std::move(*e));
    // It writes all n outputs, including the warm-up NaN before the first full window.
    internal::moving_std::std_dev_into(values, p, out);
    return {};
}

error::SeriesResult mstd(View values, const std::optional<MSTDConfig>& config) {
    return error::series_filled(values.size(), [&](double* out) { return mstd_into(values, config, out); });
}

}  // namespace indicators_core::volatility::moving_standard_deviation
