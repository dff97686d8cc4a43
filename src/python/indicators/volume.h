#pragma once
// Python functions of the volume indicators: on-balance volume, volume-price trend, negative
// volume index, money flow index, force index and ease of movement.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_on_balance_volume(Call& c);
PyObject* py_volume_price_trend(Call& c);
PyObject* py_negative_volume_index(Call& c);
PyObject* py_money_flow_index(Call& c);
PyObject* py_force_index(Call& c);
PyObject* py_ease_of_movement(Call& c);
}  // namespace hexlorin::indicators
