#pragma once
// Python functions of the awesome and Chaikin oscillators.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_awesome_oscillator(Call& c);
// The body of both `chaikin_oscillator` and `cmo`.
PyObject* py_chaikin_oscillator(Call& c);
}  // namespace hexlorin::indicators
