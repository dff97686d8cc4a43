#pragma once
// Chande forecast oscillator: the distance of each value from a least-squares line, in
// percent of the value.
#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::trend::chande_forecast {

// The line is fitted once over the whole series (x = 0 ... n-1), so every value depends on
// the entire input, later values included. This is deliberate: callers rely on exactly this
// series. 0 where a value is 0. Fails on an empty series, then on any NaN or infinity.
error::SeriesResult chande_forecast_oscillator(View values);

}  // namespace indicators_core::trend::chande_forecast
