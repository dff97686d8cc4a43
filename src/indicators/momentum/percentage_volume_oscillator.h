#pragma once
// Percentage volume oscillator: the percentage price oscillator's lines over volumes.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::momentum::percentage_volume_oscillator {

// Field names are the record's keys.
struct PercentageVolumeOscillatorConfig {
    std::optional<std::uint32_t> fastPeriod;    // absent: 12
    std::optional<std::uint32_t> slowPeriod;    // absent: 26
    std::optional<std::uint32_t> signalPeriod;  // absent: 9

    static constexpr auto json_table() {
        using C = PercentageVolumeOscillatorConfig;
        return json::table<C>(
            "PercentageVolumeOscillatorConfig",
            {{"fastPeriod", &C::fastPeriod}, {"slowPeriod", &C::slowPeriod}, {"signalPeriod", &C::signalPeriod}});
    }
};

struct PercentageVolumeOscillatorResult {
    Series pvo_result;     // ((fast - slow) / slow) * 100; 0.0 wherever the slow average is 0.0
    Series signal_period;  // the signal line: average of pvo_result from its first number on
    Series histogram;      // pvo_result - signal_period

    static constexpr auto json_table() {
        using R = PercentageVolumeOscillatorResult;
        return json::table<R>(
            "PercentageVolumeOscillatorResult",
            {{"pvo_result", &R::pvo_result}, {"signal_period", &R::signal_period}, {"histogram", &R::histogram}});
    }
};

// Never fails. Periods of at least 1 are the caller's to ensure; a period of 0 gives an
// average of NaN throughout (so NaN lines, pvo_result 0.0 where the slow average is 0.0) and
// never reads outside the series. Where the slow average is 0.0 the line is 0.0 even before
// the fast average has a value. A slow seed window summing to exactly 0 gives 0.0, not a
// quotient of its rounding residue.
PercentageVolumeOscillatorResult percentage_volume_oscillator(
    View volumes, const std::optional<PercentageVolumeOscillatorConfig>& config = std::nullopt);
// The same lines written into three caller buffers of volumes.size() values each; tells whether
// every line is a number or the warm-up NaN (Written::Finite).
error::Written percentage_volume_oscillator_into(View volumes,
                                                 const std::optional<PercentageVolumeOscillatorConfig>& config,
                                                 double* pvo, double* signal, double* histogram);

}  // namespace indicators_core::momentum::percentage_volume_oscillator
