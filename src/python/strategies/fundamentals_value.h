#pragma once
// Value screens: factor value screens, investor checklists and points-and-prices rules.
#include "python/function.h"

namespace hexlorin {

PyObject* py_value_strategy(Call& c);
PyObject* py_classic_value_strategy(Call& c);
PyObject* py_benjamin_graham_strategy(Call& c);
PyObject* py_bill_miller_strategy(Call& c);
PyObject* py_john_templeton_strategy(Call& c);
PyObject* py_walter_schloss_strategy(Call& c);
PyObject* py_intrinsic_value_multi_metric_strategy(Call& c);
PyObject* py_margin_of_safety_target_price_strategy(Call& c);

}  // namespace hexlorin
