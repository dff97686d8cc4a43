#pragma once
// Python functions of the chart-pattern detectors: flags and pennants, triangles
// and wedges.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_flags_pennants(Call& c);
PyObject* py_triangles(Call& c);
PyObject* py_wedges(Call& c);
}  // namespace hexlorin::indicators
