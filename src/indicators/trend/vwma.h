#pragma once
// Volume-weighted moving average: over the last period bars (the bars so far while fewer
// exist), the sum of close x volume divided by the sum of volume.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::trend::vwma {

// period absent: 20; it is not tested (period 0 gives 0.0 everywhere). A window whose volume
// sum is 0, or whose volumes are all zero, gives 0.0. Fails, in this order, on volumes of
// another length than closes, on a non-finite close then volume, and on empty input.
error::SeriesResult vwma(View closes, View volumes, std::optional<std::uint32_t> period = std::nullopt);
// The same into a caller buffer of closes.size() values; on failure its contents are unspecified.
error::Result<void> vwma_into(View closes, View volumes, std::optional<std::uint32_t> period, double* out);

}  // namespace indicators_core::trend::vwma
