#pragma once
// Portfolio allocators: multi-factor selection over factor lists, risk parity and dual momentum
// over a two-dimensional array of closes (one row per asset).
#include "python/function.h"

namespace hexlorin {

PyObject* py_multi_factor_strategy(Call& c);
PyObject* py_risk_parity_strategy(Call& c);
PyObject* py_dual_momentum_strategy(Call& c);

}  // namespace hexlorin
