#pragma once
// On-balance volume: a running total from 0.0 that adds each bar's volume when the close rose
// and subtracts it when the close fell.
#include "indicators/primitives.h"

namespace indicators_core::volume::obv {

// One value per bar, the first 0.0. A bar whose close equals the previous one, or where either
// close is NaN, leaves the total as it is. Volumes of another length than closes give the
// empty series; nothing is reported.
Series obv(View closes, View volumes);
// The same written into a caller buffer of closes.size() values that overlaps neither input;
// false, nothing written, when the lengths differ.
bool obv_into(View closes, View volumes, double* out);

}  // namespace indicators_core::volume::obv
