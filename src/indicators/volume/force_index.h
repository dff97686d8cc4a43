#pragma once
// Force index: the exponential moving average of each bar's close change times its volume.
#include <cstdint>
#include <optional>

#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volume::force_index {

struct FIConfig {
    std::optional<std::uint32_t> period;  // EMA period; absent: 13

    static constexpr auto json_table() { return json::table<FIConfig>("FIConfig", {{"period", &FIConfig::period}}); }
};

// One value per bar: the exponential average (`ema_internal`) of raw[i] = change[i] * volume[i],
// where change[0] is close[0] itself (as if the close before the series were 0) and change[i]
// is close[i] - close[i-1]. NaN for the first period - 1 bars, everywhere when the period
// exceeds the series, and from the first average at or after a NaN raw value on. A period of 0
// has no average: every value NaN. Volumes of another length than closes give the empty
// series; nothing is reported.
Series force_index(View closes, View volumes, const std::optional<FIConfig>& config = std::nullopt);
// The same written into a caller buffer of closes.size() values; false, nothing written, when
// the lengths differ.
bool force_index_into(View closes, View volumes, const std::optional<FIConfig>& config, double* out);

}  // namespace indicators_core::volume::force_index
