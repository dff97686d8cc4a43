#pragma once
// Python functions of the true range, the average true range, the maximum drawdown and the
// ulcer index.
#include "python/function.h"

namespace hexlorin::indicators {
// The body of both `true_range` and `tr`.
PyObject* py_true_range(Call& c);
// The body of both `average_true_range` and `atr`.
PyObject* py_average_true_range(Call& c);
PyObject* py_max_drawdown(Call& c);
PyObject* py_ulcer_index(Call& c);
}  // namespace hexlorin::indicators
