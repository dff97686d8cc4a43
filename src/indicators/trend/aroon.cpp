#include "indicators/trend/aroon.h"

#include "indicators/trend/since.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::aroon {
namespace {

// ((p - count) / p) * 100, the count being the number of bars over which the extreme kept
// its value (a NaN on either side counts as a change).
Series line_from_extremes(Series extremes, double p) {
    // The line replaces each extreme once its count is taken.
    since::for_each_count(extremes.data(), extremes.size(),
                          [&](std::size_t i, double count) { extremes[i] = ((p - count) / p) * 100.0; });
    return extremes;
}

}  // namespace

error::Result<AroonResult> aroon(View highs, View lows, const std::optional<AroonConfig>& config) {
    using error::IndicatorError;
    const std::size_t p = config ? config->period.value_or(25) : 25;

    if (auto e = utils::length_mismatch({highs, lows})) return std::unexpected(*e);
    // A zero period would divide the count by 0 (NaN and negative infinity); refuse it.
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));

    const double pd = static_cast<double>(p);
    return AroonResult{line_from_extremes(moving_max::moving_max_internal(highs, p), pd),
                       line_from_extremes(moving_min::moving_min_internal(lows, p), pd)};
}

}  // namespace indicators_core::trend::aroon
