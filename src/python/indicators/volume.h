#pragma once
// Python functions of the volume indicators.
#include "python/function.h"

namespace hexlorin::indicators {

// The accumulation/distribution line and Chaikin money flow.
PyObject* py_accumulation_distribution(Call& c);  // the body of both `accumulation_distribution` and `ad`
// The body of both `chaikin_money_flow` and `cmf`.
PyObject* py_chaikin_money_flow(Call& c);

// On-balance volume, volume-price trend, negative volume index, money flow index, force index and
// ease of movement.
PyObject* py_on_balance_volume(Call& c);
PyObject* py_volume_price_trend(Call& c);
PyObject* py_negative_volume_index(Call& c);
PyObject* py_money_flow_index(Call& c);
PyObject* py_force_index(Call& c);
PyObject* py_ease_of_movement(Call& c);

// The volume surge flags, the two VWAP forms and the volume profile.
PyObject* py_volume_profile(Call& c);
PyObject* py_volume_surge(Call& c);
PyObject* py_vwap(Call& c);
PyObject* py_anchored_vwap(Call& c);

}  // namespace hexlorin::indicators
