#pragma once
// The rolling VWAP the VWAP confluence strategies compare the close with, and their shared
// series: highs, lows and volumes, each the closes when absent.
#include <cstdint>
#include <span>

#include "indicators/volume/vwap.h"
#include "strategies/utils/contract.h"

namespace strategies_core::composite::vwap_window {

struct Bars {
    std::span<const double> closes, highs, lows, volumes;
};

inline Bars bars_of(const registry::StrategyInput& input) {
    namespace contract = utils::contract;
    return {input.closes, contract::series_or_closes(input.highs, input), contract::series_or_closes(input.lows, input),
            contract::series_or_closes(input.volumes, input)};
}

// Validation unless highs, lows and volumes have the closes' length.
inline utils::contract::Failure check_lengths(const Bars& b) {
    return utils::contract::check_equal_lengths({b.closes, b.highs, b.lows, b.volumes},
                                                "Highs, lows, closes, and volumes arrays must have the same length");
}

// Volume-weighted mean of the closes over the last `period` bars (fewer at the start); the
// series must have one length.
inline indicators_core::Series rolling_vwap(const Bars& b, std::uint32_t period) {
    namespace vwap = indicators_core::volume::vwap;
    return vwap::vwap(
        b.highs, b.lows, b.closes, b.volumes,
        vwap::VWAPConfig{
            .period = period, .priceSource = std::nullopt, .anchored = std::nullopt, .sessionLength = std::nullopt});
}

}  // namespace strategies_core::composite::vwap_window
