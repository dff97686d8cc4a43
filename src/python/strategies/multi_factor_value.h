#pragma once
// Value strategies over filings and bars: multi-factor value, composite value momentum, value
// momentum and the value momentum pattern.
#include "python/function.h"

namespace hexlorin {

PyObject* py_multi_factor_value_strategy(Call& c);
PyObject* py_composite_value_momentum_strategy(Call& c);
PyObject* py_hexlorin_value_momentum_strategy(Call& c);
PyObject* py_value_momentum_pattern_strategy(Call& c);

}  // namespace hexlorin
