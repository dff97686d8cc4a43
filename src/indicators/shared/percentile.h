#pragma once
// Percentile of each trailing window, by linear interpolation between neighbouring order
// statistics or by nearest rank.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::shared::percentile {

struct PercentileLinearInterpolationConfig {
    std::optional<std::uint32_t> period;  // window length; absent: 14
    std::optional<double> percentage;     // percentile in percent, any value; absent: 50.0
    static constexpr auto json_table() {
        return json::table<PercentileLinearInterpolationConfig>(
            "PercentileLinearInterpolationConfig", {{"period", &PercentileLinearInterpolationConfig::period},
                                                    {"percentage", &PercentileLinearInterpolationConfig::percentage}});
    }
};

struct PercentileNearestRankConfig {
    std::optional<std::uint32_t> period;  // window length; absent: 14
    std::optional<double> percentage;     // percentile in percent, any value; absent: 50.0
    static constexpr auto json_table() {
        return json::table<PercentileNearestRankConfig>("PercentileNearestRankConfig",
                                                        {{"period", &PercentileNearestRankConfig::period},
                                                         {"percentage", &PercentileNearestRankConfig::percentage}});
    }
};

// Windows sorted by the IEEE 754 total order (-0.0 before +0.0). NaN before position
// period - 1, everywhere when the series is shorter than the period. Fails on a period of 0,
// then on any NaN or infinity.
//
// Linear: rank r = p * (q / 100) - 0.5 limited to [0, p - 1]; (s[hi] - s[lo]) * (r - lo) + s[lo]
// between the neighbouring order statistics, s[lo] when r is whole.
error::SeriesResult percentile_linear_interpolation(View values,
                                                    std::optional<PercentileLinearInterpolationConfig> config);
// Nearest rank: s[ceil(p * (q / 100)) - 1], the index limited to [0, p - 1].
error::SeriesResult percentile_nearest_rank(View values, std::optional<PercentileNearestRankConfig> config);

}  // namespace indicators_core::shared::percentile
