#pragma once
// Z-score: how many standard deviations each value lies from its trailing window's mean.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volatility::z_score {

struct ZScoreConfig {
    std::optional<std::uint32_t> period;  // window length; absent: 20

    static constexpr auto json_table() {
        return json::table<ZScoreConfig>("ZScoreConfig", {{"period", &ZScoreConfig::period}});
    }
};

// Fails when the series is shorter than the period (also an empty series), then on period 0,
// then on the first NaN or infinity. The mean is the simple moving average, the deviation the
// moving population standard deviation; 0.0 before the first full window and wherever the
// window's deviation is 0 (a window of equal values).
error::SeriesResult z_score(View values, const std::optional<ZScoreConfig>& config = std::nullopt);
// The same into a caller buffer of values.size() values; nothing is written when it fails.
error::Result<void> z_score_into(View values, const std::optional<ZScoreConfig>& config, double* out);

}  // namespace indicators_core::volatility::z_score
