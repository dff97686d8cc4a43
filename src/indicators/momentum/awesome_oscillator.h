#pragma once
// Awesome oscillator: a fast simple moving average of each bar's median price minus a slow one.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::momentum::awesome_oscillator {

struct AwesomeOscillatorConfig {
    std::optional<std::uint32_t> fastPeriod;  // absent: 5
    std::optional<std::uint32_t> slowPeriod;  // absent: 34

    static constexpr auto json_table() {
        using C = AwesomeOscillatorConfig;
        return json::table<C>("AwesomeOscillatorConfig",
                              {{"fastPeriod", &C::fastPeriod}, {"slowPeriod", &C::slowPeriod}});
    }
};

// One value per bar of highs: the simple average of (high + low) * 0.5 over the fast period
// minus the one over the slow period, NaN wherever either average is (every position before
// max(fast, slow) - 1, and the windows that hold a NaN). Fails, in this order, on a period of 0
// and on lows of another length than highs.
error::SeriesResult awesome_oscillator(View highs, View lows,
                                       const std::optional<AwesomeOscillatorConfig>& config = std::nullopt);
// The same series written into a caller buffer of highs.size() values; nothing is written when
// it fails.
error::Result<void> awesome_oscillator_into(View highs, View lows, const std::optional<AwesomeOscillatorConfig>& config,
                                            double* out);

}  // namespace indicators_core::momentum::awesome_oscillator
