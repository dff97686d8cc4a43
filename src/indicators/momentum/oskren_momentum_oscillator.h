#pragma once
// Oskren momentum oscillator: five scores from -100 to 100 per bar: how long the close has
// stayed on one side of its moving average since it last crossed it (duration), how far it
// stands from that average in tenths of the average true range (price_move), how far a fast
// and a slow average stand apart in the same units (separation), the RSI recentred on 50 and
// doubled (level), and the mean of those four that have a value (combined).
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::momentum::oskren_momentum_oscillator {

// Field names are the record's keys.
struct OskrenMomentumOscillatorConfig {
    std::optional<std::uint32_t> period;      // close's average, true-range average, duration scale; absent: 20
    std::optional<std::uint32_t> fastPeriod;  // fast average of separation; absent: 10
    std::optional<std::uint32_t> slowPeriod;  // slow average of separation; absent: 30
    std::optional<std::uint32_t> rsiPeriod;   // RSI behind level; absent: 14

    static constexpr auto json_table() {
        using C = OskrenMomentumOscillatorConfig;
        return json::table<C>("OskrenMomentumOscillatorConfig", {{"period", &C::period},
                                                                 {"fastPeriod", &C::fastPeriod},
                                                                 {"slowPeriod", &C::slowPeriod},
                                                                 {"rsiPeriod", &C::rsiPeriod}});
    }
};

struct OskrenMomentumOscillatorResult {
    Series duration, price_move, separation, level, combined;

    static constexpr auto json_table() {
        using R = OskrenMomentumOscillatorResult;
        return json::table<R>("OskrenMomentumOscillatorResult", {{"duration", &R::duration},
                                                                 {"price_move", &R::price_move},
                                                                 {"separation", &R::separation},
                                                                 {"level", &R::level},
                                                                 {"combined", &R::combined}});
    }
};

// Caller buffers of highs.size() values each, one per result series.
struct OskrenMomentumOscillatorBuffers {
    double* duration;
    double* price_move;
    double* separation;
    double* level;
    double* combined;
};

// Fails, in this order, on lows or closes of another length than highs, on any NaN or
// infinity in highs, lows, closes, and on any period of 0. Every series is NaN on the bars
// where the close's average has no value (before bar period - 1). The average true range is
// Wilder's average of the true range; where it is 0.0, price_move is 0.0 and separation the
// plain difference of the two averages. A true-range window that sums to exactly 0 (possible
// only when the first bar's high lies below its low) counts as 0.0, not as its rounding residue.
error::Result<OskrenMomentumOscillatorResult> oskren_momentum_oscillator(
    View highs, View lows, View closes, const std::optional<OskrenMomentumOscillatorConfig>& config = std::nullopt);
// The same series written into the caller's buffers; nothing is written when it fails.
error::Result<void> oskren_momentum_oscillator_into(View highs, View lows, View closes,
                                                    const std::optional<OskrenMomentumOscillatorConfig>& config,
                                                    const OskrenMomentumOscillatorBuffers& out);

}  // namespace indicators_core::momentum::oskren_momentum_oscillator
