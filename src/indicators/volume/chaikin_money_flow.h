#pragma once
// Chaikin money flow: over a trailing window of bars, the sum of money-flow volume divided by
// the sum of volume.
#include <cstdint>

#include "indicators/primitives.h"

namespace indicators_core::volume::chaikin_money_flow {

// One value per bar from bar 0 on: the window of bar i is bars max(0, i - period + 1) .. i.
// Both sums of every window are added afresh from 0.0 in bar order, so a window's value never
// carries rounding left behind by bars that have left it: a window of flat bars gives exactly
// 0.0, and so does a window whose volume sum is exactly 0 (a NaN sum divides and gives NaN).
// Lows, closes or volumes of another length than highs, or a period of 0, give the empty
// series; nothing fails.
Series chaikin_money_flow(View highs, View lows, View closes, View volumes, std::uint32_t period);
// The same values written into a caller buffer of highs.size() values; false, with nothing
// written, when the lengths differ or the period is 0.
bool chaikin_money_flow_into(View highs, View lows, View closes, View volumes, std::uint32_t period, double* out);

}  // namespace indicators_core::volume::chaikin_money_flow
