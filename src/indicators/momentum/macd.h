#pragma once
// MACD: the fast minus the slow exponential moving average of the closes, its signal line (the
// exponential moving average of that difference) and the histogram, difference minus signal.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::momentum::macd {

// Field names are the record's keys.
struct MACDConfig {
    std::optional<std::uint32_t> fastPeriod;    // absent: 12
    std::optional<std::uint32_t> slowPeriod;    // absent: 26
    std::optional<std::uint32_t> signalPeriod;  // absent: 9

    static constexpr auto json_table() {
        using C = MACDConfig;
        return json::table<C>(
            "MACDConfig",
            {{"fastPeriod", &C::fastPeriod}, {"slowPeriod", &C::slowPeriod}, {"signalPeriod", &C::signalPeriod}});
    }
};

struct MACDResult {
    Series macd;       // fast minus slow average, from position max(fast, slow) - 1 on
    Series signal;     // average of macd from its first number on, NaN before
    Series histogram;  // macd - signal

    static constexpr auto json_table() {
        using R = MACDResult;
        return json::table<R>("MACDResult", {{"macd", &R::macd}, {"signal", &R::signal}, {"histogram", &R::histogram}});
    }
};

// Fails with InvalidPeriod(0) when any period is 0 (before the values are looked at), then
// with InvalidInput on a NaN or infinite value. The fast period may exceed the slow one; the
// roles stay as given. Empty values give three empty series.
error::Result<MACDResult> macd(View values, const std::optional<MACDConfig>& config = std::nullopt);
// The same lines written into three caller buffers of values.size() values each; when it fails
// on a value, the buffers hold what the pass wrote before the failure was known. Success tells
// whether the pass found every line to be a number or the warm-up NaN (Written::Finite).
error::Result<error::Written> macd_into(View values, const std::optional<MACDConfig>& config, double* macd,
                                        double* signal, double* histogram);

}  // namespace indicators_core::momentum::macd
