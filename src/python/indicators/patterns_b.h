#pragma once
// Python functions of the chart-pattern detectors: double tops and bottoms.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_double_bottom(Call& c);
PyObject* py_double_top(Call& c);
}  // namespace hexlorin::indicators
