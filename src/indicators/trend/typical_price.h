#pragma once
// Typical price: the mean of a bar's high, low and close.
#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::trend::typical_price {

// ((high + low) + close) / 3, the one formula every typical price of the library uses.
inline double typical_price_of(double high, double low, double close) { return ((high + low) + close) / 3.0; }

// Fails on unequal lengths, then on the first NaN or infinity (highs, then lows, then closes).
error::SeriesResult typical_price(View highs, View lows, View closes);
// The same written into a caller buffer of highs.size() values (dropped when it fails).
error::Result<void> typical_price_into(View highs, View lows, View closes, double* out);

}  // namespace indicators_core::trend::typical_price
