#pragma once
// Commodity channel index: the distance of the typical price from its moving average, in
// units of 0.015 times the mean absolute deviation.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::trend::cci {

struct CCIConfig {
    std::optional<std::uint32_t> period;  // window length; absent: 20

    static constexpr auto json_table() { return json::table<CCIConfig>("CCIConfig", {{"period", &CCIConfig::period}}); }
};

// NaN before position period-1, wherever the window holds a NaN, and everywhere when the
// period exceeds the series; 0 where the window's typical prices are all equal and finite.
// Fails on unequal lengths and on period 0.
error::SeriesResult cci(View highs, View lows, View closes, const std::optional<CCIConfig>& config = std::nullopt);

}  // namespace indicators_core::trend::cci
