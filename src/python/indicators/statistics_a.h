#pragma once
// Python functions of the statistical indicators: value-when.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_value_when(Call& c);
}  // namespace hexlorin::indicators
