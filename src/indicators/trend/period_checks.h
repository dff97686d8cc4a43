#pragma once
// The checks that the single-series trend averages run before computing, in their order.
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::trend {

// InvalidPeriod carrying 0 when `zero_period` holds; otherwise InvalidInput at the first NaN or
// infinity of `values`; otherwise nothing.
inline std::optional<error::IndicatorError> zero_period_or_non_finite(bool zero_period, View values) {
    if (zero_period) return error::IndicatorError::invalid_period(0);
    if (first_non_finite(values) != values.size()) return error::IndicatorError::invalid_input(error::NON_FINITE_INPUT);
    return std::nullopt;
}

}  // namespace indicators_core::trend
