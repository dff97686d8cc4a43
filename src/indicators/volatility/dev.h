#pragma once
// Mean absolute deviation: the average distance of each window's values from the window's mean.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volatility::dev {

struct MeanAbsoluteDeviationConfig {
    std::optional<std::uint32_t> period;  // window length; absent: 14

    static constexpr auto json_table() {
        return json::table<MeanAbsoluteDeviationConfig>("MeanAbsoluteDeviationConfig",
                                                        {{"period", &MeanAbsoluteDeviationConfig::period}});
    }
};

// Fails on period 0 only. NaN before the first full window (everywhere when the period exceeds
// the length); a NaN or infinity makes exactly the windows that hold it NaN.
error::SeriesResult dev(View values, const std::optional<MeanAbsoluteDeviationConfig>& config = std::nullopt);
// The same into a caller buffer of values.size() values; nothing is written when it fails.
error::Result<void> dev_into(View values, const std::optional<MeanAbsoluteDeviationConfig>& config, double* out);

}  // namespace indicators_core::volatility::dev
