#pragma once
// Chaikin oscillator: a fast exponential moving average of the accumulation/distribution line
// minus a slow one, returned beside the line itself.
#include <cstdint>
#include <optional>

#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::momentum::chaikin_oscillator {

struct ChaikinOscillatorConfig {
    std::optional<std::uint32_t> fastPeriod;  // absent: 3
    std::optional<std::uint32_t> slowPeriod;  // absent: 10

    static constexpr auto json_table() {
        using C = ChaikinOscillatorConfig;
        return json::table<C>("ChaikinOscillatorConfig",
                              {{"fastPeriod", &C::fastPeriod}, {"slowPeriod", &C::slowPeriod}});
    }
};

struct ChaikinOscillatorResult {
    Series ad_result;   // the accumulation/distribution line, a value at every bar
    Series cmo_result;  // the oscillator, NaN before bar max(fast, slow) - 1

    static constexpr auto json_table() {
        using R = ChaikinOscillatorResult;
        return json::table<R>("ChaikinOscillatorResult",
                              {{"ad_result", &R::ad_result}, {"cmo_result", &R::cmo_result}});
    }
};

// Never fails. Lows, closes or volumes of another length than highs give two empty series.
// A NaN that enters the line stays in it, and the oscillator is NaN from that bar on. Callers
// pass periods of at least 1; a period of 0 gives an oscillator of NaN alone.
ChaikinOscillatorResult chaikin_oscillator(View highs, View lows, View closes, View volumes,
                                           const std::optional<ChaikinOscillatorConfig>& config = std::nullopt);
// The line and the oscillator written into two caller buffers of highs.size() values each;
// false, with nothing written, when the lengths differ.
bool chaikin_oscillator_into(View highs, View lows, View closes, View volumes,
                             const std::optional<ChaikinOscillatorConfig>& config, double* ad, double* cmo);

}  // namespace indicators_core::momentum::chaikin_oscillator
