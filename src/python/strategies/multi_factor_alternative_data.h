#pragma once
// Alternative-data strategies over on-chain points, prediction-market quotes and price bars.
#include "python/function.h"

namespace hexlorin {

PyObject* py_alternative_data_strategy(Call& c);
PyObject* py_event_driven_strategy(Call& c);
PyObject* py_on_chain_confirmation_strategy(Call& c);

}  // namespace hexlorin
