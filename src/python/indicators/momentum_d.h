#pragma once
// Python functions of the Ichimoku cloud and the Know Sure Thing.
#include "python/function.h"

namespace hexlorin::indicators {
// The body of both `ichimoku_cloud` and `ichimoku`.
PyObject* py_ichimoku_cloud(Call& c);
PyObject* py_kst(Call& c);
}  // namespace hexlorin::indicators
