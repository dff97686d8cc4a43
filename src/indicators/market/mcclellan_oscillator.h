#pragma once
// McClellan oscillator: the 19-bar minus the 39-bar exponential average of the net advances
// (advances - declines).
#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::market::mcclellan_oscillator {

inline constexpr std::size_t FAST_PERIOD = 19;
inline constexpr std::size_t SLOW_PERIOD = 39;

// NaN at positions 0 to 37, then fast - slow. Fails with InvalidInput when fewer than 39 bars
// are given (tested first), then on the first NaN or infinity of advances, then of declines.
// `declines` must hold at least advances.size() values.
error::SeriesResult mcclellan_oscillator(View advances, View declines);

}  // namespace indicators_core::market::mcclellan_oscillator
