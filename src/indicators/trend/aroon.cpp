#include "indicators/trend/aroon.h"

#include "indicators/internal/clones.h"
#include "indicators/trend/since.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::aroon {
namespace {

// ((p - count) / p) * 100 for every count, four at a time in the AVX2 build: the divisions
// are not part of a recurrence.
HEXLORIN_CLONES void counts_to_line(double* counts, std::size_t n, double p) {
    for (std::size_t i = 0; i < n; ++i) counts[i] = ((p - counts[i]) / p) * 100.0;
}

// The line of a moving extreme, in place: the count is the number of bars over which the
// extreme kept its value (a NaN on either side counts as a change).
void extremes_to_line(double* extremes, std::size_t n, double p) {
    since::for_each_count(extremes, n, [&](std::size_t i, double count) { extremes[i] = count; });
    counts_to_line(extremes, n, p);
}

}  // namespace

error::Result<void> aroon_into(View highs, View lows, const std::optional<AroonConfig>& config, double* up,
                               double* down) {
    using error::IndicatorError;
    const std::size_t p = config ? config->period.value_or(25) : 25;

    if (auto e = utils::length_mismatch({highs, lows})) return std::unexpected(*e);
    // A zero period would divide the count by 0 (NaN and negative infinity); refuse it.
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));

    const double pd = static_cast<double>(p);
    moving_max::moving_max_into(highs, p, up);
    extremes_to_line(up, highs.size(), pd);
    moving_min::moving_min_into(lows, p, down);
    extremes_to_line(down, lows.size(), pd);
    return {};
}

error::Result<AroonResult> aroon(View highs, View lows, const std::optional<AroonConfig>& config) {
    return error::filled(AroonResult{Series(highs.size()), Series(highs.size())},
                         [&](AroonResult& r) { return aroon_into(highs, lows, config, r.up.data(), r.down.data()); });
}

}  // namespace indicators_core::trend::aroon
