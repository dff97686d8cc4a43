#pragma once
// Random index: a stochastic-style oscillator in three lines. K is the close's position in
// the recent high-low range (in percent) smoothed by a simple average, D a simple average of
// K, and J = 3K - 2D.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::trend::random_index {

struct RandomIndexResult {
    Series k;
    Series d;
    Series j;

    static constexpr auto json_table() {
        using R = RandomIndexResult;
        return json::table<R>("RandomIndexResult", {{"k", &R::k}, {"d", &R::d}, {"j", &R::j}});
    }
};

// Periods absent: range 9, K smoothing 3, D smoothing 3. Any period is accepted: a range
// period of 0 acts as 1, a smoothing period of 0 or beyond the series gives NaN lines.
// Fails only on unequal lengths.
error::Result<RandomIndexResult> random_index(View highs, View lows, View closes,
                                              std::optional<std::uint32_t> r_period = std::nullopt,
                                              std::optional<std::uint32_t> k_period = std::nullopt,
                                              std::optional<std::uint32_t> d_period = std::nullopt);

}  // namespace indicators_core::trend::random_index
