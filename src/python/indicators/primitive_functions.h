/*
 * Declares the Python entry points of the series primitives, each taking one array-like and a
 * period that falls back to a per-function default.
 */
#pragma once
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_ema(Call& c);
PyObject* py_kaufman_efficiency_ratio(Call& c);
PyObject* py_moving_max(Call& c);
PyObject* py_moving_min(Call& c);
PyObject* py_moving_sum(Call& c);
PyObject* py_rma(Call& c);
PyObject* py_rolling_moving_average(Call& c);
PyObject* py_sma(Call& c);
PyObject* py_smoothed_moving_average(Call& c);
PyObject* py_wma(Call& c);
}  // namespace hexlorin::indicators
