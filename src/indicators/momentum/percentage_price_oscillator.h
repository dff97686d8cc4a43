#pragma once
// Percentage price oscillator: the difference of the fast and the slow exponential moving
// average in percent of the slow one, its signal line and the histogram.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::momentum::percentage_price_oscillator {

// Field names are the record's keys.
struct PercentagePriceOscillatorConfig {
    std::optional<std::uint32_t> fastPeriod;    // absent: 12
    std::optional<std::uint32_t> slowPeriod;    // absent: 26
    std::optional<std::uint32_t> signalPeriod;  // absent: 9

    static constexpr auto json_table() {
        using C = PercentagePriceOscillatorConfig;
        return json::table<C>(
            "PercentagePriceOscillatorConfig",
            {{"fastPeriod", &C::fastPeriod}, {"slowPeriod", &C::slowPeriod}, {"signalPeriod", &C::signalPeriod}});
    }
};

struct PercentagePriceOscillatorResult {
    Series ppo_result;  // ((fast - slow) / slow) * 100; 0.0 where the slow average is 0.0
    Series signal;      // average of ppo_result from its first number on, NaN before
    Series histogram;   // ppo_result - signal

    static constexpr auto json_table() {
        using R = PercentagePriceOscillatorResult;
        return json::table<R>("PercentagePriceOscillatorResult",
                              {{"ppo_result", &R::ppo_result}, {"signal", &R::signal}, {"histogram", &R::histogram}});
    }
};

// Fails only with InvalidPeriod(0) when a period is 0. Values are not checked: a NaN at
// position j makes every line NaN from j on, and everywhere when j < max(fast, slow). A slow
// seed window summing to exactly 0 gives 0.0, not a quotient of its rounding residue.
error::Result<PercentagePriceOscillatorResult> percentage_price_oscillator(
    View values, const std::optional<PercentagePriceOscillatorConfig>& config = std::nullopt);
// The same lines written into three caller buffers of values.size() values each; nothing is
// written when it fails. Success tells whether every line is a number or the warm-up NaN
// (Written::Finite).
error::Result<error::Written> percentage_price_oscillator_into(
    View values, const std::optional<PercentagePriceOscillatorConfig>& config, double* ppo, double* signal,
    double* histogram);

}  // namespace indicators_core::momentum::percentage_price_oscillator
