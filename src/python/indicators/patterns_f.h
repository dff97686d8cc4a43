#pragma once
// Python functions of the chart-pattern detectors: Elliott waves and breaks of structure.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_elliott_wave(Call& c);
PyObject* py_break_of_structure(Call& c);
}  // namespace hexlorin::indicators
