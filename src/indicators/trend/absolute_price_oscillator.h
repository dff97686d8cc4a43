#pragma once
// Absolute price oscillator: the fast minus the slow exponential moving average, in the
// series' own units.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::trend::absolute_price_oscillator {

// fast absent: 14, slow absent: 30; either 0 fails. NaN before position max(fast, slow) - 1 and
// wherever either average is NaN; neither length nor finiteness is checked.
error::SeriesResult absolute_price_oscillator(View values, std::optional<std::uint32_t> fast = std::nullopt,
                                              std::optional<std::uint32_t> slow = std::nullopt);
// The same written into a caller buffer of values.size() values.
error::Result<void> absolute_price_oscillator_into(View values, std::optional<std::uint32_t> fast,
                                                   std::optional<std::uint32_t> slow, double* out);

}  // namespace indicators_core::trend::absolute_price_oscillator
