#pragma once
// Negative volume index: from a start value, compounds the relative close change of every bar
// whose volume did not rise above the previous bar's.
#include <optional>

#include "indicators/primitives.h"

namespace indicators_core::volume::negative_volume_index {

inline constexpr double kDefaultStart = 1000.0;

// One value per bar, the first the start (absent: 1000.0). A bar whose volume rose keeps the
// previous value; any other bar (equal or lower volume, or either volume NaN) gives
// prev + change * prev, change = (close - previous close) / previous close, unguarded against a
// previous close of 0. Volumes of another length than closes give the empty series; nothing is
// reported.
Series negative_volume_index(View closes, View volumes, std::optional<double> start = std::nullopt);
// The same written into a caller buffer of closes.size() values; false, nothing written, when
// the lengths differ.
bool negative_volume_index_into(View closes, View volumes, std::optional<double> start, double* out);

}  // namespace indicators_core::volume::negative_volume_index
