#pragma once
// Price-aligned strategies over filings and bars (further rules on the same frame as
// multi_factor.h).
#include "python/function.h"

namespace hexlorin {

PyObject* py_composite_value_momentum_strategy(Call& c);
PyObject* py_hexlorin_value_momentum_strategy(Call& c);
PyObject* py_growth_quality_strategy(Call& c);
PyObject* py_value_momentum_pattern_strategy(Call& c);

}  // namespace hexlorin
