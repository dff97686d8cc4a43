#pragma once
// The two level-cross rules of the single-oscillator momentum strategies, one pass each. Bar 0,
// bars past the end of the oscillator and every comparison with NaN give 0.
#include <cstddef>
#include <span>

#include "strategies/registry.h"
#include "strategies/utils/signals.h"

namespace strategies_core::momentum::level_cross {

// The oscillator leaving an extreme zone: 1 where it crosses up through `oversold`, else -1
// where it crosses down through `overbought`, else 0; n signals.
inline registry::Signals leaving_extremes(std::span<const double> oscillator, std::size_t n, double oversold,
                                          double overbought) {
    registry::Signals signals(n, 0);
    for (std::size_t i = 1; i < n; ++i) {
        if (utils::signals::crosses_above_level(oscillator, oversold, i))
            signals[i] = 1;
        else if (utils::signals::crosses_below_level(oscillator, overbought, i))
            signals[i] = -1;
    }
    return signals;
}

// The contrarian reading, the oscillator entering an extreme zone: 1 where it crosses down
// through `oversold`, else -1 where it crosses up through `overbought`, else 0; n signals, and
// 0 on every bar before `first_bar`.
inline registry::Signals entering_extremes(std::span<const double> oscillator, std::size_t n, double oversold,
                                           double overbought, std::size_t first_bar = 1) {
    registry::Signals signals(n, 0);
    for (std::size_t i = first_bar < 1 ? 1 : first_bar; i < n; ++i) {
        if (utils::signals::crosses_below_level(oscillator, oversold, i))
            signals[i] = 1;
        else if (utils::signals::crosses_above_level(oscillator, overbought, i))
            signals[i] = -1;
    }
    return signals;
}

}  // namespace strategies_core::momentum::level_cross
