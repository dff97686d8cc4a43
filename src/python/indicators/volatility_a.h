#pragma once
// Python functions of the band indicators: Bollinger bands and their width, acceleration
// bands, Keltner and Donchian channels, chandelier exit and the TTM squeeze.
#include "python/function.h"

namespace hexlorin::indicators {
// Each body serves the full name and its alias.
PyObject* py_acceleration_bands(Call& c);
PyObject* py_bollinger_bands(Call& c);
PyObject* py_bollinger_bands_width(Call& c);
PyObject* py_chandelier_exit(Call& c);
PyObject* py_donchian_channel(Call& c);
PyObject* py_keltner_channel(Call& c);
PyObject* py_ttm_squeeze(Call& c);
}  // namespace hexlorin::indicators
