#pragma once
// Python functions of the stochastic oscillator, Williams %R, the ultimate oscillator, the
// price rate of change, the momentum index and Qstick.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_momentum_index(Call& c);
PyObject* py_price_rate_of_change(Call& c);
PyObject* py_qstick(Call& c);
PyObject* py_stochastic_oscillator(Call& c);
// The body of both `ultimate_oscillator` and `uo`.
PyObject* py_ultimate_oscillator(Call& c);
PyObject* py_williams_r(Call& c);
}  // namespace hexlorin::indicators
