#pragma once
// Python functions of the trend indicators ADX, Aroon, CCI, balance of power, typical price,
// Chande forecast, vortex, parabolic SAR, SuperTrend, pivots, random index, bars-since and
// market-trend classification.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_balance_of_power(Call& c);
PyObject* py_chande_forecast_oscillator(Call& c);
PyObject* py_since(Call& c);
PyObject* py_typical_price(Call& c);
}  // namespace hexlorin::indicators
