#pragma once
// Python functions of the volume surge flags.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_volume_surge(Call& c);
}  // namespace hexlorin::indicators
