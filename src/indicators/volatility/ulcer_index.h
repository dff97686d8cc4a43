#pragma once
// Ulcer index: the root mean square, over the last `period` bars, of each value's distance in
// percent below the maximum of the `period` values ending at it.
#include <cstddef>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::volatility::ulcer_index {

// values.size() results: NaN before position 2 * period - 2 (everywhere on fewer values) and
// for the `period` positions whose mean takes in a maximum of 0. A window whose distances are
// all 0 gives exactly 0, and a mean that rounds below 0 counts as 0. Fails, in this order, on
// empty values, on period 0, on a NaN or infinity among the values.
error::SeriesResult ulcer_index(View values, std::size_t period);
// The same series written into a caller buffer of values.size() values; nothing meaningful is
// written when it fails.
error::Result<void> ulcer_index_into(View values, std::size_t period, double* out);

}  // namespace indicators_core::volatility::ulcer_index
