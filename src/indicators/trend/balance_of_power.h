#pragma once
// Balance of power: where a bar closed against its open, as a fraction of its range.
#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::trend::balance_of_power {

// (close - open) / (high - low); 0 where |high - low| <= 1e-10 or the range is NaN.
// Non-finite input is computed through, not refused. Fails only on unequal lengths
// (the reference length is that of the opens).
error::SeriesResult balance_of_power(View opens, View highs, View lows, View closes);
// The same written into a caller buffer of opens.size() values.
error::Result<void> balance_of_power_into(View opens, View highs, View lows, View closes, double* out);

}  // namespace indicators_core::trend::balance_of_power
