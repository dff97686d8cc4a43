#pragma once
// Python functions of the chart patterns: the helpers, then the detectors.
#include "python/function.h"

namespace hexlorin::indicators {

// The chart-pattern helpers: peaks, troughs, the least-squares line and the zig-zag filter.
PyObject* py_find_peaks(Call& c);
PyObject* py_find_troughs(Call& c);
PyObject* py_linear_regression(Call& c);
PyObject* py_zig_zag_filter(Call& c);

// The chart-pattern detectors: double tops and bottoms; head and shoulders, power of three,
// engulfing candles and stars; flags and pennants, triangles and wedges; cup and handle; Elliott
// waves and breaks of structure.
PyObject* py_double_bottom(Call& c);
PyObject* py_double_top(Call& c);
PyObject* py_bullish_engulfing(Call& c);
PyObject* py_bearish_engulfing(Call& c);
PyObject* py_head_and_shoulders(Call& c);
PyObject* py_stars(Call& c);
PyObject* py_power_of_three(Call& c);
PyObject* py_flags_pennants(Call& c);
PyObject* py_triangles(Call& c);
PyObject* py_wedges(Call& c);
PyObject* py_cup_and_handle(Call& c);
PyObject* py_elliott_wave(Call& c);
PyObject* py_break_of_structure(Call& c);

}  // namespace hexlorin::indicators
