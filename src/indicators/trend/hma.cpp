#include "indicators/trend/hma.h"

#include <cmath>
#include <limits>

namespace indicators_core::trend::hma {

error::SeriesResult hma(View values, std::optional<std::uint32_t> period) {
    using error::IndicatorError;
    const std::size_t p = period.value_or(16);
    const std::size_t half = p / 2;
    const auto root = static_cast<std::size_t>(std::sqrt(static_cast<double>(p)));

    // Period 1 has no half window; it is refused with the same text as period 0.
    if (half == 0) return std::unexpected(IndicatorError::invalid_period(0));
    if (first_non_finite(values) != values.size())
        return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));

    Series combined = wma::wma_internal(values, half);
    const Series full = wma::wma_internal(values, p);
    for (std::size_t i = 0; i < combined.size(); ++i) {
        if (std::isnan(combined[i]) || std::isnan(full[i]))
            combined[i] = std::numeric_limits<double>::quiet_NaN();
        else
            combined[i] = 2.0 * combined[i] - full[i];
    }
    return wma::wma_internal(combined, root);
}

}  // namespace indicators_core::trend::hma
