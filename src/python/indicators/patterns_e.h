#pragma once
// Python function of the cup-and-handle detector.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_cup_and_handle(Call& c);
}  // namespace hexlorin::indicators
