#pragma once
// Hull moving average: a weighted average, over floor(sqrt(period)) bars, of twice the
// half-period weighted average minus the full-period one.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::trend::hma {

// period absent: 16. Periods 0 and 1 fail as "Period must be greater than 0, got 0"; then any
// non-finite value fails. The first number stands at position period + floor(sqrt(period)) - 2.
error::SeriesResult hma(View values, std::optional<std::uint32_t> period = std::nullopt);

}  // namespace indicators_core::trend::hma
