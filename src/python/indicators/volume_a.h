#pragma once
// Python functions of the accumulation/distribution line and Chaikin money flow.
#include "python/function.h"

namespace hexlorin::indicators {
// The body of both `accumulation_distribution` and `ad`.
PyObject* py_accumulation_distribution(Call& c);
// The body of both `chaikin_money_flow` and `cmf`.
PyObject* py_chaikin_money_flow(Call& c);
}  // namespace hexlorin::indicators
