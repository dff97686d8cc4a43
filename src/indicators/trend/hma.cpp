/*
 * Builds the Hull average from three weighted-average passes: the half-period and full-period
 * averages are combined bar by bar into 2·half − full, NaN where either is NaN, and that series is
 * averaged again over floor(sqrt(period)) bars.
 */
#include "indicators/trend/hma.h"
#include "indicators/trend/period_checks.h"

#include <cmath>
#include <limits>

namespace indicators_core::trend::hma {

error::SeriesResult hma(View values, std::optional<std::uint32_t> period) {
    const std::size_t p = period.value_or(16);
    const std::size_t half = p / 2;
    // The cast truncates: period 16 gives 4, period 10 gives 3.
    const auto root = static_cast<std::size_t>(std::sqrt(static_cast<double>(p)));

    // Period 1 has no half window; it is refused with the same text as period 0.
    if (auto e = zero_period_or_non_finite(half == 0, values)) return std::unexpected(std::move(*e));

    Series combined = wma::wma_internal(values, half);
    const Series full = wma::wma_internal(values, p);
    for (std::size_t i = 0; i < combined.size(); ++i) {
        if (std::isnan(combined[i]) || std::isnan(full[i])) combined[i] = std::numeric_limits<double>::quiet_NaN();
        else combined[i] = 2.0 * combined[i] - full[i];
    }
    return wma::wma_internal(combined, root);
}

}  // namespace indicators_core::trend::hma
