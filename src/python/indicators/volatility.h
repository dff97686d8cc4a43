#pragma once
// Python functions of the Oskren ribbons and the Oskren width percentile.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_oskren_ribbons(Call& c);
// The body of both `oskren_width_percentile` and `owp` (whose `config` is required).
PyObject* py_oskren_width_percentile(Call& c);
}  // namespace hexlorin::indicators
