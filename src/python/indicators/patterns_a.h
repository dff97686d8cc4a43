#pragma once
// Python functions of the chart-pattern helpers: peaks, troughs, the least-squares line and
// the zig-zag filter.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_find_peaks(Call& c);
PyObject* py_find_troughs(Call& c);
PyObject* py_linear_regression(Call& c);
PyObject* py_zig_zag_filter(Call& c);
}  // namespace hexlorin::indicators
