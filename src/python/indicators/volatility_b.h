#pragma once
// Python functions of the true range and the average true range.
#include "python/function.h"

namespace hexlorin::indicators {
// The body of both `true_range` and `tr`.
PyObject* py_true_range(Call& c);
// The body of both `average_true_range` and `atr`.
PyObject* py_average_true_range(Call& c);
}  // namespace hexlorin::indicators
