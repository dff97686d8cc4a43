#pragma once
// Know Sure Thing: the sum of four smoothed rates of change of one price series, each over its
// own distance and smoothing window, with a simple moving average of that sum as its signal.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::momentum::kst {

// Field names are the record's keys.
struct KSTConfig {
    std::optional<std::uint32_t> roc1Period;    // absent: 10
    std::optional<std::uint32_t> roc2Period;    // absent: 15
    std::optional<std::uint32_t> roc3Period;    // absent: 20
    std::optional<std::uint32_t> roc4Period;    // absent: 30
    std::optional<std::uint32_t> sma1Period;    // smoothing of the first rate; absent: 10
    std::optional<std::uint32_t> sma2Period;    // absent: 10
    std::optional<std::uint32_t> sma3Period;    // absent: 10
    std::optional<std::uint32_t> sma4Period;    // absent: 15
    std::optional<std::uint32_t> signalPeriod;  // absent: 9

    static constexpr auto json_table() {
        using C = KSTConfig;
        return json::table<C>("KSTConfig", {{"roc1Period", &C::roc1Period},
                                            {"roc2Period", &C::roc2Period},
                                            {"roc3Period", &C::roc3Period},
                                            {"roc4Period", &C::roc4Period},
                                            {"sma1Period", &C::sma1Period},
                                            {"sma2Period", &C::sma2Period},
                                            {"sma3Period", &C::sma3Period},
                                            {"sma4Period", &C::sma4Period},
                                            {"signalPeriod", &C::signalPeriod}});
    }
};

struct KSTResult {
    Series kst;     // NaN before its warm-up
    Series signal;  // NaN before its warm-up

    static constexpr auto json_table() {
        return json::table<KSTResult>("KSTResult", {{"kst", &KSTResult::kst}, {"signal", &KSTResult::signal}});
    }
};

// Rate of change in percent of the earlier price's magnitude: (v[i] - v[i - p]) / |v[i - p]| * 100,
// NaN where the earlier price is 0.0 or NaN and before position p (everywhere when p >= n).
// Period 0 compares each value with itself.
Series roc(View values, std::size_t period);
void roc_into(View values, std::size_t period, double* out);

// Never fails; every setting, 0 included, computes (an unusable one shows as NaN). A smoothed
// rate, and the signal, whose window holds nothing but exact zeros is exactly 0.0: a flat
// stretch reads as no change, not as what a running sum left over from earlier values.
KSTResult kst(View values, const std::optional<KSTConfig>& config = std::nullopt);
// The same two series written into caller buffers of values.size() values each.
void kst_into(View values, const std::optional<KSTConfig>& config, double* kst_out, double* signal_out);

}  // namespace indicators_core::momentum::kst
