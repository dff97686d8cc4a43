#pragma once
// Volume-weighted average price over a moving window or over consecutive sessions.
#include <cstdint>
#include <optional>
#include <string>

#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volume::vwap {

struct VWAPConfig {
    std::optional<std::uint32_t> period;         // moving window; absent: 14
    std::optional<std::string> priceSource;      // "hlc3" for the typical price, else the closes; absent: "close"
    std::optional<bool> anchored;                // sessions instead of the window; absent: false
    std::optional<std::uint32_t> sessionLength;  // bars per session, 0 = one session; absent: 0
    static constexpr auto json_table() {
        return json::table<VWAPConfig>("VWAPConfig", {{"period", &VWAPConfig::period},
                                                      {"priceSource", &VWAPConfig::priceSource},
                                                      {"anchored", &VWAPConfig::anchored},
                                                      {"sessionLength", &VWAPConfig::sessionLength}});
    }
};

// One value per bar, no warm-up. Window form: the sum of price * volume over the last `period`
// bars (fewer at the start) over the sum of volume, both running sums. Session form: sessions
// start at bars 0, L, 2L, ...; each value is the difference of whole-series running totals
// since the session start. Where the volumes summed are all 0 the value is 0.0; a NaN carries
// into every later value. Unequal lengths give an empty series.
Series vwap(View highs, View lows, View closes, View volumes, std::optional<VWAPConfig> config = std::nullopt);

// Typical-price VWAP accumulated from bar `anchor` to the end: NaN before it (everywhere when
// it lies past the end), then P / V of the running totals, with no guard for zero volume.
// The four series must hold at least highs.size() values.
void anchored_vwap_into(View highs, View lows, View closes, View volumes, std::uint64_t anchor, double* out);

}  // namespace indicators_core::volume::vwap
