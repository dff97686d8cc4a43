#pragma once
// The run shared by the VWAP breakout and reversion strategies: the same checks, then one
// signal per bar read against that bar's session VWAP.
#include <cstdint>
#include <span>
#include <string_view>

#include "strategies/registry.h"
#include "strategies/utils/contract.h"
#include "strategies/volume/session_vwap.h"

namespace strategies_core::volume::vwap_levels {

// Fails, in this order, on series of unequal lengths, a period outside 5..50, a threshold
// outside 0.001..0.1 (threshold_text) and fewer than period + 1 bars (insufficient_text).
// Bars from `period` on get signal(closes, vwap, i), vwap being bar i's; earlier bars 0.
template <class Signal>
error::Result<registry::Signals> run(const registry::StrategyInput& input, std::uint32_t period, double threshold,
                                     std::string_view threshold_text, std::string_view insufficient_text,
                                     Signal signal) {
    namespace contract = utils::contract;
    const auto series = contract::equal_price_series(input, "All input arrays must have equal length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, highs, lows, volumes] = *series;
    if (auto failure = contract::check_range(period, 5, 50, "Period must be between 5 and 50"))
        return std::unexpected(*failure);
    if (auto failure = contract::check_range(threshold, 0.001, 0.1, threshold_text)) return std::unexpected(*failure);
    const std::size_t n = closes.size();
    if (auto failure = contract::check_min_length(n, std::size_t{period} + 1, insufficient_text))
        return std::unexpected(*failure);

    const auto vwap = session_vwap::session_vwap(highs, lows, closes, volumes, period);
    registry::Signals out(n, 0);
    for (std::size_t i = period; i < n; ++i) out[i] = signal(closes, vwap[i], i);
    return out;
}

}  // namespace strategies_core::volume::vwap_levels
