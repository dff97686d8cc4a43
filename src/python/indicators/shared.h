#pragma once
// Python functions of the statistical indicators: cointegration, correlation, percent rank,
// percentiles and value-when.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_cointegration(Call& c);
PyObject* py_correlation(Call& c);
PyObject* py_percent_rank(Call& c);
PyObject* py_percentile_linear_interpolation(Call& c);
PyObject* py_percentile_nearest_rank(Call& c);
PyObject* py_value_when(Call& c);
}  // namespace hexlorin::indicators
