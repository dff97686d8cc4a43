#pragma once
// Donchian channel over the closes: the highest and lowest close of the last `period` bars and
// the midpoint between them.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "indicators/volatility/bollinger_bands.h"

namespace indicators_core::volatility::donchian_channel {

using bollinger_bands::BBResult;

// Fails, in this order, on empty closes, on a period of 0 (absent: 4), on a NaN or infinity
// among the closes. The window grows from the first bar (min(period, i + 1) closes at bar i),
// so every position holds a number.
error::Result<BBResult> dc(View closes, std::optional<std::uint32_t> period = std::nullopt);
// The same lines written into three caller buffers of closes.size() values each; nothing is
// written when it fails. Success tells whether the middle line (the only one that can
// overflow) is finite (Written::Finite).
error::Result<error::Written> dc_into(View closes, std::optional<std::uint32_t> period, double* upper, double* middle,
                                      double* lower);

}  // namespace indicators_core::volatility::donchian_channel
