#pragma once
// Acceleration bands: simple moving averages of the highs and lows widened by each bar's
// relative range, (high - low) / (high + low), times a multiplier, around the moving average of
// the closes.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "indicators/volatility/bollinger_bands.h"

namespace indicators_core::volatility::acceleration_bands {

using bollinger_bands::BBResult;

// Fails, in this order, on lows or closes of another length than highs, on empty series, on a
// period of 0 (absent: 20). The multiplier (absent: 4.0) may be any value. A bar whose
// |high + low| is not above 1e-10 (or is NaN) has no widening. Every line is NaN before
// position period - 1, while its window holds a NaN, and throughout when period > n.
error::Result<BBResult> ab(View highs, View lows, View closes, std::optional<std::uint32_t> period = std::nullopt,
                           std::optional<double> multiplier = std::nullopt);
// The same lines written into three caller buffers of highs.size() values each; nothing is
// written when it fails.
error::Result<void> ab_into(View highs, View lows, View closes, std::optional<std::uint32_t> period,
                            std::optional<double> multiplier, double* upper, double* middle, double* lower);

}  // namespace indicators_core::volatility::acceleration_bands
