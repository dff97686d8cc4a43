#pragma once
// Advance-decline line: a running count of which side of the market won each bar.
#include "indicators/primitives.h"

namespace indicators_core::market::advance_decline {

// Starts at 0.0; each bar adds 1.0 when advances exceed declines and subtracts 1.0 when
// declines exceed advances; a tie or a NaN on either side leaves the count unchanged. Only
// which side is larger matters, not by how much. The two series are read over the length of
// `advances`; `declines` must hold at least as many values.
Series advance_decline_line(View advances, View declines);

}  // namespace indicators_core::market::advance_decline
