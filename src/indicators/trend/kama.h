#pragma once
// Kaufman adaptive moving average: an exponential-style average whose smoothing constant moves
// between a fast and a slow limit with the efficiency ratio of the recent window.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::trend::kama {

struct KAMAConfig {
    std::optional<std::uint32_t> period;  // efficiency-ratio window and seed length; absent: 10
    std::optional<std::uint32_t> fast;    // fastest smoothing period; absent: 2
    std::optional<std::uint32_t> slow;    // slowest smoothing period; absent: 30
    static constexpr auto json_table() {
        return json::table<KAMAConfig>(
            "KAMAConfig", {{"period", &KAMAConfig::period}, {"fast", &KAMAConfig::fast}, {"slow", &KAMAConfig::slow}});
    }
};

// NaN at positions 0 ... period-1, the seed (mean of positions 1 ... period) at position
// period, the adaptive average after it; all NaN when the input is no longer than the period.
// Fails on a zero period, fast or slow, then on any non-finite value.
error::SeriesResult kama(View values, const std::optional<KAMAConfig>& config = std::nullopt);
// The same written into a caller buffer of values.size() values (dropped when it fails).
error::Result<void> kama_into(View values, const std::optional<KAMAConfig>& config, double* out);

}  // namespace indicators_core::trend::kama
