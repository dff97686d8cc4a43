#pragma once
// Bars since change: per bar, how many bars in a row the value has stayed unchanged.
#include "indicators/primitives.h"

namespace indicators_core::trend::since {

// 0 at bar 0 and at every bar whose value differs from the previous one (floating-point
// equality: NaN equals nothing, +0.0 equals -0.0); otherwise the previous count plus 1.
Series since(View values);

}  // namespace indicators_core::trend::since
