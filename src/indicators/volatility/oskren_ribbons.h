#pragma once
// Oskren ribbons: an exponential moving average of the closes (the midline) with three tiers of
// bands at multiples of Wilder's average true range above (r1, r2, r3) and below (s1, s2, s3)
// it, and two dotted midlines halfway between the midline and the first tier.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volatility::oskren_ribbons {

// Field names are the record's keys.
struct OskrenRibbonsConfig {
    std::optional<std::uint32_t> period;     // midline EMA period; absent: 20
    std::optional<std::uint32_t> atrPeriod;  // true-range smoothing period; absent: 14
    std::optional<double> s1Mult;            // first tier multiplier; absent: 1.5
    std::optional<double> s2Mult;            // second tier multiplier; absent: 2.5
    std::optional<double> s3Mult;            // third tier multiplier; absent: 3.5

    static constexpr auto json_table() {
        using C = OskrenRibbonsConfig;
        return json::table<C>("OskrenRibbonsConfig", {{"period", &C::period},
                                                      {"atrPeriod", &C::atrPeriod},
                                                      {"s1Mult", &C::s1Mult},
                                                      {"s2Mult", &C::s2Mult},
                                                      {"s3Mult", &C::s3Mult}});
    }
};

struct OskrenRibbonsResult {
    Series midline;  // EMA of the closes, NaN during its warm-up
    Series s1, r1, s2, r2, s3, r3;
    Series mid_upper;  // halfway between midline and r1
    Series mid_lower;  // halfway between midline and s1

    static constexpr auto json_table() {
        using R = OskrenRibbonsResult;
        return json::table<R>("OskrenRibbonsResult", {{"midline", &R::midline},
                                                      {"s1", &R::s1},
                                                      {"r1", &R::r1},
                                                      {"s2", &R::s2},
                                                      {"r2", &R::r2},
                                                      {"s3", &R::s3},
                                                      {"r3", &R::r3},
                                                      {"mid_upper", &R::mid_upper},
                                                      {"mid_lower", &R::mid_lower}});
    }
};

// Caller buffers of highs.size() values each, one per result series.
struct OskrenRibbonsBuffers {
    double* midline;
    double* s1;
    double* r1;
    double* s2;
    double* r2;
    double* s3;
    double* r3;
    double* mid_upper;
    double* mid_lower;
};

// Fails, in this order, on lows or closes of another length than highs, on any NaN or infinity
// in highs, lows, closes, on a period or ATR period of 0, on a NaN or infinite multiplier, on a
// multiplier of 0 or less. The bands are NaN wherever the midline or the ATR is NaN: with
// finite input, before bar period - 1 (everywhere when the period exceeds the length).
error::Result<OskrenRibbonsResult> oskren_ribbons(View highs, View lows, View closes,
                                                  const std::optional<OskrenRibbonsConfig>& config = std::nullopt);
// The same series written into the caller's buffers; nothing is written when it fails.
error::Result<void> oskren_ribbons_into(View highs, View lows, View closes,
                                        const std::optional<OskrenRibbonsConfig>& config,
                                        const OskrenRibbonsBuffers& out);

}  // namespace indicators_core::volatility::oskren_ribbons
