#pragma once
// Python functions of the Ichimoku cloud, the Know Sure Thing and Larsson.
#include "python/function.h"

namespace hexlorin::indicators {
// The body of both `ichimoku_cloud` and `ichimoku`.
PyObject* py_ichimoku_cloud(Call& c);
PyObject* py_kst(Call& c);
PyObject* py_larsson(Call& c);
}  // namespace hexlorin::indicators
