#pragma once
// Annualized volatility of a price series: at every bar the sample standard deviation of all
// log returns from the first bar up to it (an expanding window), times the square root of the
// number of periods per year.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::volatility::annualized_volatility {

// Never fails. `periods` absent: 252. Bars 0 and 1 hold 0.0, and so does every bar whose spread
// is undefined: once a return is not finite (a zero, NaN, infinite price or a change of sign
// between neighbours), every later bar is 0.0.
error::SeriesResult annualized_volatility(View values, std::optional<std::uint32_t> periods = std::nullopt);
// The same into a caller buffer of values.size() values.
void annualized_volatility_into(View values, std::optional<std::uint32_t> periods, double* out);

}  // namespace indicators_core::volatility::annualized_volatility
