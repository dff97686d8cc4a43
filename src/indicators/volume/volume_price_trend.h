#pragma once
// Volume-price trend: a running total from 0.0 of each bar's volume times its relative close
// change (close - previous close) / previous close.
#include "indicators/primitives.h"

namespace indicators_core::volume::volume_price_trend {

// One value per bar, the first 0.0. A previous close of 0 is not guarded: the change is then
// infinite or NaN, and so is the total from that bar on. Volumes of another length than closes
// give the empty series; nothing is reported.
Series volume_price_trend(View closes, View volumes);
// The same written into a caller buffer of closes.size() values; false, nothing written, when
// the lengths differ.
bool volume_price_trend_into(View closes, View volumes, double* out);

}  // namespace indicators_core::volume::volume_price_trend
