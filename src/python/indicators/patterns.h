#pragma once
// Python functions of the chart-pattern detectors: head and shoulders, power of three,
// engulfing candles and stars.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_bullish_engulfing(Call& c);
PyObject* py_bearish_engulfing(Call& c);
PyObject* py_head_and_shoulders(Call& c);
PyObject* py_stars(Call& c);
PyObject* py_power_of_three(Call& c);
}  // namespace hexlorin::indicators
