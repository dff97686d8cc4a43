#pragma once
// Average true range: the true range smoothed by Wilder's average, seeded with the running
// mean of the first bars (so no bar is left without a value).
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volatility::average_true_range {

struct ATRConfig {
    std::optional<std::uint32_t> period;  // smoothing period; absent: 14

    static constexpr auto json_table() { return json::table<ATRConfig>("ATRConfig", {{"period", &ATRConfig::period}}); }
};

struct ATRResult {
    Series tr_line;   // the true range of every bar
    Series atr_line;  // mean of the true ranges so far for the first `period` bars, then
                      // (previous * (period - 1) + true range) / period

    static constexpr auto json_table() {
        return json::table<ATRResult>("ATRResult",
                                      {{"tr_line", &ATRResult::tr_line}, {"atr_line", &ATRResult::atr_line}});
    }
};

// Both lines hold highs.size() values (none for empty input). Fails on lows, then closes, of
// another length than highs, then on a period of 0. NaN and infinities are not refused: a NaN
// in the first high or low makes the first true range and so every average NaN; later NaNs
// never reach the true range.
error::Result<ATRResult> atr(View highs, View lows, View closes, const std::optional<ATRConfig>& config = std::nullopt);
// The same lines written into two caller buffers of highs.size() values each; nothing is
// written when it fails.
error::Result<void> atr_into(View highs, View lows, View closes, const std::optional<ATRConfig>& config,
                             double* tr_line, double* atr_line);

}  // namespace indicators_core::volatility::average_true_range
