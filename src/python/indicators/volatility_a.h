#pragma once
// Python functions of the band indicators: Bollinger bands and their width.
#include "python/function.h"

namespace hexlorin::indicators {
// Each body serves the full name and its alias.
PyObject* py_bollinger_bands(Call& c);
PyObject* py_bollinger_bands_width(Call& c);
}  // namespace hexlorin::indicators
