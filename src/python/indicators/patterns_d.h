#pragma once
// Python functions of the chart-pattern detectors: flags and pennants.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_flags_pennants(Call& c);
}  // namespace hexlorin::indicators
