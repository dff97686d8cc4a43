#pragma once
// Volume surge: flags the bars whose volume exceeds a multiple of the mean volume of the
// window ending at the bar (the bar's own volume included).
#include <cstdint>
#include <optional>
#include <vector>

#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volume::volume_surge {

struct VolumeSurgeConfig {
    std::optional<std::uint32_t> period;  // baseline window; absent: 20
    std::optional<double> multiplier;     // threshold factor; absent: 2.0
    static constexpr auto json_table() {
        return json::table<VolumeSurgeConfig>("VolumeSurgeConfig", {{"period", &VolumeSurgeConfig::period},
                                                                    {"multiplier", &VolumeSurgeConfig::multiplier}});
    }
};

// One flag per bar: volume[i] > baseline[i] * multiplier, strictly, where the baseline is the
// simple average of the last `period` volumes (false while it is NaN: the warm-up bars, a
// window holding a NaN, and every bar for a period of 0). A window of zero volumes averages
// exactly 0. Fewer volumes than the period give no flags at all (an empty series).
std::vector<bool> volume_surge(View volumes, const std::optional<VolumeSurgeConfig>& config = std::nullopt);

}  // namespace indicators_core::volume::volume_surge
