#pragma once
// Average directional index: the directional indicators +DI and -DI and the strength of the
// trend (ADX), all in percent, from high, low and close series.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::trend::adx {

struct ADXConfig {
    std::optional<std::uint32_t> period;  // smoothing period; absent: 14

    static constexpr auto json_table() { return json::table<ADXConfig>("ADXConfig", {{"period", &ADXConfig::period}}); }
};

struct ADXResult {
    Series plus_di;
    Series minus_di;
    Series adx;

    static constexpr auto json_table() {
        return json::table<ADXResult>(
            "ADXResult",
            {{"plus_di", &ADXResult::plus_di}, {"minus_di", &ADXResult::minus_di}, {"adx", &ADXResult::adx}});
    }
};

// Fails on unequal lengths, period 0, and fewer than period + 1 bars.
// Position 0 holds 0 in all three series; there is no NaN warm-up.
error::Result<ADXResult> adx(View highs, View lows, View closes, const std::optional<ADXConfig>& config = std::nullopt);
// The same written into three caller buffers of highs.size() values each, in the result's
// field order (plus_di, minus_di, adx); nothing is written when it fails.
error::Result<void> adx_into(View highs, View lows, View closes, const std::optional<ADXConfig>& config,
                             double* plus_di, double* minus_di, double* adx);

}  // namespace indicators_core::trend::adx
