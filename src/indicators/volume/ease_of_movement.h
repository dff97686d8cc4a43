#pragma once
// Ease of movement: the simple moving average of each bar's midpoint move divided by its box
// ratio, volume (in units of 1e8) per unit of the bar's range.
#include <cstdint>

#include "indicators/primitives.h"

namespace indicators_core::volume::ease_of_movement {

inline constexpr double kVolumeScale = 100000000.0;
// A range no wider than this (or NaN) has no box ratio: the bar's raw value is 0.
inline constexpr double kMinRange = 1e-10;

// One value per bar: the simple average over `period` bars (`sma_internal`) of
// raw[i] = move[i] / box[i], where mid = (high + low) * 0.5, move[0] = mid[0] (as if the
// midpoint before the series were 0), move[i] = mid[i] - mid[i-1], and
// box[i] = (volume[i] / 1e8) / (high[i] - low[i]) when |high[i] - low[i]| > 1e-10, else 0; a
// zero box gives raw 0. NaN for the first period - 1 bars, everywhere when the period exceeds
// the series, and for every window that holds a NaN raw value. A window whose raw values are
// all exactly zero averages to exactly 0, whatever rounding residue the running sum keeps.
// Unequal lengths or a period of 0 give the empty series; nothing is reported.
Series ease_of_movement(View highs, View lows, View volumes, std::uint32_t period);
// The same written into a caller buffer of highs.size() values; false, nothing written, when
// the lengths differ or the period is 0.
bool ease_of_movement_into(View highs, View lows, View volumes, std::uint32_t period, double* out);

}  // namespace indicators_core::volume::ease_of_movement
