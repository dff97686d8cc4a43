#pragma once
// Money flow index: a 0-to-100 oscillator comparing, over a trailing window, the money flow
// (typical price times volume) of bars whose typical price rose or held with that of bars whose
// typical price fell.
#include <cstdint>
#include <optional>
#include <string>

#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volume::mfi {

struct MFIConfig {
    std::optional<std::uint32_t> period;     // window length; absent: 14
    std::optional<std::string> priceSource;  // absent: "typical"; kept, but the typical price is always used

    static constexpr auto json_table() {
        return json::table<MFIConfig>("MFIConfig",
                                      {{"period", &MFIConfig::period}, {"priceSource", &MFIConfig::priceSource}});
    }
};

// One value per bar from bar 0 on. Typical price ((high + low) + close) / 3, flow = typical price
// x volume; bar 0 and every bar whose typical price is not below the previous one count as
// positive flow, the others (a NaN typical price included) as negative flow. Both flows are
// kept as running sums over the last `period` bars (partial windows from bar 0; add the
// entering flow, then subtract the leaving one), and the value is 100 - 100 / (P / N + 1), or
// 100 when N is 0 and P is not, 0 when both are. A window whose flows of one side are all
// exactly zero has that side's sum exactly 0, whatever rounding residue the running sum keeps;
// a NaN stays in its running sum to the end of the series. Period 0 gives 0.0 for finite flows.
// Series of unequal lengths give the empty series; nothing is reported.
Series mfi(View highs, View lows, View closes, View volumes, const std::optional<MFIConfig>& config = std::nullopt);
// The same written into a caller buffer of highs.size() values; false, nothing written, when
// the lengths differ.
bool mfi_into(View highs, View lows, View closes, View volumes, const std::optional<MFIConfig>& config, double* out);

}  // namespace indicators_core::volume::mfi
