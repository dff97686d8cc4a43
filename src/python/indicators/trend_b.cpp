// Python functions of the trend indicators ADX, Aroon, CCI, balance of power, typical price,
// Chande forecast, vortex, parabolic SAR, SuperTrend, pivots, random index, bars-since and
// market-trend classification.
#include "python/indicators/trend_b.h"

#include "indicators/trend/balance_of_power.h"
#include "indicators/trend/chande_forecast.h"
#include "indicators/trend/since.h"
#include "indicators/trend/typical_price.h"
#include "python/convert.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace trend = indicators_core::trend;

PyObject* py_balance_of_power(Call& c) {
    SeriesArg opens = to_series(c, 0), highs = to_series(c, 1), lows = to_series(c, 2), closes = to_series(c, 3);
    validate_arrays({&opens, &highs, &lows, &closes});
    return f64_out(result_or_err(trend::balance_of_power::balance_of_power(opens, highs, lows, closes)));
}

PyObject* py_typical_price(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    validate_arrays({&highs, &lows, &closes});
    return f64_out(result_or_err(trend::typical_price::typical_price(highs, lows, closes)));
}

// No emptiness check of the convention: the library's own "Array cannot be empty" applies.
PyObject* py_chande_forecast_oscillator(Call& c) {
    SeriesArg values = to_series(c, 0);
    return f64_out(result_or_err(trend::chande_forecast::chande_forecast_oscillator(values)));
}

// No check at all: an empty series gives an empty array.
PyObject* py_since(Call& c) {
    SeriesArg values = to_series(c, 0);
    return f64_out(trend::since::since(values));
}

}  // namespace hexlorin::indicators
