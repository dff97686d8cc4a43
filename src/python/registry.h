#pragma once
// run_strategy, the registry query functions and the metadata and defaults lookups of the
// fundamental, multi-factor and alternative-data strategies.
#include "python/function.h"

namespace hexlorin::registry {

PyObject* py_strategy_metadata(Call& c);
PyObject* py_strategy_defaults(Call& c);

PyObject* py_run_strategy(Call& c);

PyObject* py_get_strategy_registry();
PyObject* py_get_strategy_by_id(Call& c);
PyObject* py_get_strategies_by_category(Call& c);
PyObject* py_get_all_categories();
PyObject* py_get_strategy_defaults();

PyObject* py_get_factor_registry();
PyObject* py_get_factor_by_id(Call& c);
PyObject* py_get_factors_by_category(Call& c);
PyObject* py_get_all_factor_categories();

PyObject* py_get_indicator_registry();
PyObject* py_get_indicator_by_id(Call& c);
PyObject* py_get_indicators_by_category(Call& c);
PyObject* py_get_all_indicator_categories();

}  // namespace hexlorin::registry
