#pragma once
// Python functions of the statistical indicators: cointegration, correlation and value-when.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_cointegration(Call& c);
PyObject* py_correlation(Call& c);
PyObject* py_value_when(Call& c);
}  // namespace hexlorin::indicators
