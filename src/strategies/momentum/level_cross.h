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
    using utils::signals::Through;
    return utils::signals::level_cross_signals(oscillator, n, 1, Through::up, oversold, Through::down, overbought);
}

// The contrarian reading, the oscillator entering an extreme zone: 1 where it crosses down
// through `oversold`, else -1 where it crosses up through `overbought`, else 0; n signals, and
// 0 on every bar before `first_bar`.
inline registry::Signals entering_extremes(std::span<const double> oscillator, std::size_t n, double oversold,
                                           double overbought, std::size_t first_bar = 1) {
    using utils::signals::Through;
    return utils::signals::level_cross_signals(oscillator, n, first_bar, Through::down, oversold, Through::up,
                                               overbought);
}

}  // namespace strategies_core::momentum::level_cross
