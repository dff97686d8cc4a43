#pragma once
// Power of three: accumulation, manipulation, distribution. A tight range, a short false break
// beyond one side of it that closes back inside, then a close beyond the opposite side.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::power_of_three {

// For each bar t, with A = `accumulation_period` (default 20) and M = `manipulation_bars`
// (default 5): the range is the highest high AH and lowest low AL of bars t-M-A .. t-M-1, the
// manipulation window bars t-M .. t-1 (window extremes skip NaN; a manipulation window without
// a finite low, or high, has no false break on that side). The range must have finite edges,
// a positive low, a width of at least 1e-9 and at most `accumulation_threshold` (default
// 0.015) of its midpoint. Bar t gets +1.0 when the manipulation window dipped below
// AL * (1 - mt), its last close is back in (AL, AH] and bar t closes above AH; -1.0 in the
// mirrored case (mt = `manipulation_threshold`, default 0.005). Every bar stands on its own.
// n <= A + M, a non-positive accumulation threshold or a negative mt give all zeros. Fails only
// on unequal lengths.
error::SeriesResult power_of_three(View highs, View lows, View closes, std::optional<std::uint32_t> accumulation_period,
                                   std::optional<double> accumulation_threshold,
                                   std::optional<double> manipulation_threshold,
                                   std::optional<std::uint32_t> manipulation_bars);

}  // namespace indicators_core::patterns::power_of_three
