#pragma once
// Python functions of the trend indicators ADX, Aroon, CCI, balance of power, typical price,
// Chande forecast, vortex, parabolic SAR, SuperTrend, pivots, random index, bars-since and
// market-trend classification.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_adx(Call& c);
PyObject* py_aroon(Call& c);
PyObject* py_balance_of_power(Call& c);
PyObject* py_cci(Call& c);
PyObject* py_chande_forecast_oscillator(Call& c);
PyObject* py_parabolic_sar(Call& c);
PyObject* py_pivot_points(Call& c);
PyObject* py_fibonacci_pivot_points(Call& c);
PyObject* py_camarilla_pivot_points(Call& c);
PyObject* py_random_index(Call& c);
PyObject* py_since(Call& c);
PyObject* py_super_trend(Call& c);
PyObject* py_classify_market_trend(Call& c);
PyObject* py_typical_price(Call& c);
PyObject* py_vortex(Call& c);
}  // namespace hexlorin::indicators
