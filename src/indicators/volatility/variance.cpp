#include "indicators/volatility/variance.h"

#include "indicators/internal/window_moments.h"
#include "indicators/trend/period_checks.h"

namespace indicators_core::volatility::variance {

error::Result<void> variance_into(View values, const std::optional<VarianceConfig>& config, double* out) {
    const std::size_t p = config ? config->period.value_or(14) : 14;
    if (auto e = trend::zero_period_or_non_finite(p == 0, values)) return std::unexpected(std::move(*e));

    const std::size_t n = values.size();
    if (!internal::nan_before_first_window(out, n, p)) return {};
    // Both sums are taken afresh for every window: running sums would carry a residue of the
    // values that have left the window into every later variance.
    internal::window_moments::raw_variance(values.data(), n, p, out + (p - 1));
    return {};
}

error::SeriesResult variance(View values, const std::optional<VarianceConfig>& config) {
    return error::series_filled(values.size(), [&](double* out) { return variance_into(values, config, out); });
}

}  // namespace indicators_core::volatility::variance
