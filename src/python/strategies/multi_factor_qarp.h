#pragma once
// Quality at a reasonable price over filings and bars: QARP and growth quality.
#include "python/function.h"

namespace hexlorin {

PyObject* py_qarp_strategy(Call& c);
PyObject* py_growth_quality_strategy(Call& c);

}  // namespace hexlorin
