#pragma once
// Keltner channel: the exponential moving average of the closes with bands twice Wilder's
// average true range above and below it.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "indicators/volatility/bollinger_bands.h"

namespace indicators_core::volatility::keltner_channel {

using bollinger_bands::BBResult;

// Fails on lows or closes of another length than highs, then on a period of 0 (absent: 20).
// Empty series give three empty lines. The average true range has no warm-up (a running mean
// until the period is reached); the bands are NaN where the middle line (before position
// period - 1, and from a NaN close on) or the average true range is NaN.
error::Result<BBResult> kc(View highs, View lows, View closes, std::optional<std::uint32_t> period = std::nullopt);
// The same lines written into three caller buffers of highs.size() values each; nothing is
// written when it fails.
error::Result<void> kc_into(View highs, View lows, View closes, std::optional<std::uint32_t> period, double* upper,
                            double* middle, double* lower);

}  // namespace indicators_core::volatility::keltner_channel
