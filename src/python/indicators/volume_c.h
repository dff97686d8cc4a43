#pragma once
// Python functions of the volume surge flags, the two VWAP forms and the volume profile.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_volume_profile(Call& c);
PyObject* py_volume_surge(Call& c);
PyObject* py_vwap(Call& c);
PyObject* py_anchored_vwap(Call& c);
}  // namespace hexlorin::indicators
