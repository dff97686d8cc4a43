#pragma once
// Moving standard deviation: the population standard deviation of each trailing window.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volatility::moving_standard_deviation {

struct MSTDConfig {
    std::optional<std::uint32_t> period;  // window length; absent: 4

    static constexpr auto json_table() {
        return json::table<MSTDConfig>("MSTDConfig", {{"period", &MSTDConfig::period}});
    }
};

// Fails on period 0, then on the first NaN or infinity. NaN before the first full window
// (everywhere when the period exceeds the length); each window by Welford's recurrence, so a
// window of equal values gives exactly 0.
error::SeriesResult mstd(View values, const std::optional<MSTDConfig>& config = std::nullopt);
// The same into a caller buffer of values.size() values; nothing is written when it fails.
error::Result<void> mstd_into(View values, const std::optional<MSTDConfig>& config, double* out);

}  // namespace indicators_core::volatility::moving_standard_deviation
