#pragma once
// Accumulation/distribution line: the running total of each bar's money-flow volume, the
// volume weighted by where the close lies inside the bar's range (-1 at the low, +1 at the
// high).
#include <cmath>

#include "indicators/primitives.h"

namespace indicators_core::volume::accumulation_distribution {

// ((close - low) - (high - close)) / (high - low), in that order, when |high - low| > 1e-10;
// otherwise 0 (a flat bar, or a NaN high or low). Not clamped: a close outside the range
// gives a value beyond -1 or +1.
inline double money_flow_multiplier(double high, double low, double close) {
    const double range = high - low;
    const double multiplier = ((close - low) - (high - close)) / range;
    return std::fabs(range) > 1e-10 ? multiplier : 0.0;
}

// The multiplier times the volume (0 times a NaN or infinite volume is NaN).
inline double money_flow_volume(double high, double low, double close, double volume) {
    return money_flow_multiplier(high, low, close) * volume;
}

// The money-flow volume of every bar into a caller buffer of highs.size() values; lows, closes
// and volumes hold at least as many.
void money_flow_volumes_into(View highs, View lows, View closes, View volumes, double* out);

// One value per bar: the total starts at 0.0 and each bar adds its money-flow volume, so the
// first value is bar 0's own and a NaN stays in the line from its bar to the end. Lows,
// closes or volumes of another length than highs give the empty series; nothing fails.
Series accumulation_distribution(View highs, View lows, View closes, View volumes);
// The same line written into a caller buffer of highs.size() values; false, with nothing
// written, when the lengths differ.
bool accumulation_distribution_into(View highs, View lows, View closes, View volumes, double* out);

}  // namespace indicators_core::volume::accumulation_distribution
