#pragma once
// Price rate of change: the percentage change of each value against the value `period` steps
// earlier.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::momentum::price_rate_of_change {

// Period absent: 3; period 0 fails. out[i] = (values[i] / values[i - p] - 1) * 100 for i >= p,
// the quotient taken first; positions before p (the whole series when it is no longer than p)
// hold 0.0. A zero earlier value gives an infinity (NaN when both are zero).
error::SeriesResult price_rate_of_change(View values, std::optional<std::uint32_t> period = std::nullopt);
// The same into a caller buffer of values.size() values; nothing is written when it fails.
error::Result<void> price_rate_of_change_into(View values, std::optional<std::uint32_t> period, double* out);

}  // namespace indicators_core::momentum::price_rate_of_change
