#pragma once
// Bump-and-run reversals on the closes: a steady lead-in trend, a bump away from its extended
// line, and the close that runs back through that line.
#include <cstdint>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::bump_and_run {

// Each bar i from `lookback` (k) on looks at the span of k bars before it: a least-squares
// line through its first `lead_in` (l) closes (x the bar index), their mean mu, and the largest
// distance D of the remaining closes from the extended line (NaN distances ignored). Skipped
// when min_slope > |slope / mu| or bump_threshold > D / mu (a NaN ratio does not skip). After a
// rising lead-in a close moving from above the line at bar i - 1 to below it at bar i marks
// -1.0; after a falling one the mirror marks +1.0. Fewer than k + 5 bars, or l + 5 >= k, give
// all zeros. Fails only on unequal lengths (checked first; only closes are read).
error::SeriesResult bump_and_run(View opens, View highs, View lows, View closes, std::uint32_t lead_in,
                                 double min_slope, double bump_threshold, std::uint32_t lookback);

}  // namespace indicators_core::patterns::bump_and_run
