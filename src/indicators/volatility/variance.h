#pragma once
// Rolling variance: the population variance of each trailing window by the raw-moment formula
// (mean of the squares less the squared mean), not clamped at 0.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volatility::variance {

struct VarianceConfig {
    std::optional<std::uint32_t> period;  // window length; absent: 14

    static constexpr auto json_table() {
        return json::table<VarianceConfig>("VarianceConfig", {{"period", &VarianceConfig::period}});
    }
};

// Fails on period 0, then on the first NaN or infinity. NaN before the first full window
// (everywhere when the period exceeds the length). A window of equal values can give a tiny
// negative number: the formula's own rounding, which callers see unchanged.
error::SeriesResult variance(View values, const std::optional<VarianceConfig>& config = std::nullopt);
// The same into a caller buffer of values.size() values; nothing is written when it fails.
error::Result<void> variance_into(View values, const std::optional<VarianceConfig>& config, double* out);

}  // namespace indicators_core::volatility::variance
