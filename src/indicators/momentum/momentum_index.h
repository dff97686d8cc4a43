#pragma once
// Momentum index: the newest minus the oldest value of each window of `period` values.
#include <cstdint>
#include <optional>

#include "indicators/primitives.h"

namespace indicators_core::momentum::momentum_index {

// Period absent: 14. Never fails. out[j] = values[j] - values[j - p + 1] for j >= p - 1: the
// window holds p values, so it looks p - 1 steps back (period 1 gives values[j] - values[j]).
// Positions before p - 1 are NaN; a period of 0 or above the length gives NaN throughout.
Series momentum_index(View values, std::optional<std::uint32_t> period = std::nullopt);
// The same into a caller buffer of values.size() values.
void momentum_index_into(View values, std::optional<std::uint32_t> period, double* out);

}  // namespace indicators_core::momentum::momentum_index
