#pragma once
// Maximum drawdown: per bar, the largest peak-to-trough decline within the trailing window of
// `period` values, in percent of the peak. The peak restarts at the oldest value of every
// window: a higher value that has left the window no longer counts.
#include <cstddef>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::volatility::max_drawdown {

// values.size() results, 0 before position period - 1 and everywhere when the period exceeds
// the length. For the window ending at j, walking it oldest value first with the peak so far
// (a value replaces the peak only when strictly greater), the result is 100 times the largest
// (peak - value) / peak, and 0 when none is above 0: a peak of 0 before a negative value gives
// infinity, 0 / 0 is passed over. Fails on period 0, then on a NaN or infinity among the values.
error::SeriesResult max_drawdown(View values, std::size_t period);
// The same series written into a caller buffer of values.size() values; nothing meaningful is
// written when it fails.
error::Result<void> max_drawdown_into(View values, std::size_t period, double* out);

}  // namespace indicators_core::volatility::max_drawdown
