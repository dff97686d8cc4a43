#pragma once
// Ultimate oscillator: buying pressure (close minus true low) relative to true range, averaged
// over three windows and weighted 4, 2 and 1, on a 0 to 100 scale.
#include <cstdint>
#include <optional>

#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::momentum::ultimate_oscillator {

struct UltimateOscillatorConfig {
    std::optional<std::uint32_t> period1;  // absent: 7 (0 is kept)
    std::optional<std::uint32_t> period2;  // absent: 14
    std::optional<std::uint32_t> period3;  // absent: 28

    static constexpr auto json_table() {
        using C = UltimateOscillatorConfig;
        return json::table<C>("UltimateOscillatorConfig",
                              {{"period1", &C::period1}, {"period2", &C::period2}, {"period3", &C::period3}});
    }
};

// Never fails; series of unequal length give the empty series. For each window the simple
// averages of buying pressure and of true range give a ratio: 0 where the true-range average
// is 0, NaN where either window holds a NaN (also where the true-range average is 0). A
// window whose exact sum is zero averages to exactly 0.0, whatever residue the running sum
// keeps. NaN at positions 0 to max(p1, p2, p3) - 2; a window of 0 or longer than the series
// makes every position NaN.
Series ultimate_oscillator(View highs, View lows, View closes,
                           const std::optional<UltimateOscillatorConfig>& config = std::nullopt);
// The same into a caller buffer of highs.size() values; the three series must have one length.
void ultimate_oscillator_into(View highs, View lows, View closes, const std::optional<UltimateOscillatorConfig>& config,
                              double* out);

}  // namespace indicators_core::momentum::ultimate_oscillator
