#pragma once
// Python functions of the volume surge flags and the two VWAP forms.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_volume_surge(Call& c);
PyObject* py_vwap(Call& c);
PyObject* py_anchored_vwap(Call& c);
}  // namespace hexlorin::indicators
