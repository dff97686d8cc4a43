#pragma once
// Python functions of the Ichimoku cloud.
#include "python/function.h"

namespace hexlorin::indicators {
// The body of both `ichimoku_cloud` and `ichimoku`.
PyObject* py_ichimoku_cloud(Call& c);
}  // namespace hexlorin::indicators
