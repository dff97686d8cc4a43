#pragma once
// Python functions of the market-breadth indicators: advance-decline line and McClellan
// oscillator.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_advance_decline_line(Call& c);
PyObject* py_mcclellan_oscillator(Call& c);
}  // namespace hexlorin::indicators
