#pragma once
// Relative strength index: Wilder-style smoothed averages of the upward and downward moves,
// with this library's own seed and first position (see rsi_into).
#include <cstdint>
#include <optional>

#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::momentum::rsi {

// The Python function's record. Field names are the record's keys.
struct RSIConfig {
    std::optional<std::uint32_t> period;  // absent: 14

    static constexpr auto json_table() { return json::table<RSIConfig>("RSIConfig", {{"period", &RSIConfig::period}}); }
};

// Never fails; period absent: 14. A period below 2 or a series of at most `period` values gives
// NaN throughout. Otherwise the averages are seeded with the mean gain and loss of the moves
// 1 ... p and then smoothed from position p - 1 on (so the moves at p - 1 and p count twice),
// avg = avg * (1 - 1/p) + move * (1/p); positions 0 ... p - 2 are NaN. A zero average loss
// gives 99.00990099009901 (100 - 100/101), a flat start included. A move with a NaN on either
// side counts as neither gain nor loss.
Series rsi(View values, std::optional<std::uint32_t> period = std::nullopt);
// The same series written into a caller buffer of values.size() values.
void rsi_into(View values, std::optional<std::uint32_t> period, double* out);

}  // namespace indicators_core::momentum::rsi
