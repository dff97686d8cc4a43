#include "indicators/shared/percentile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "indicators/shared/window_ranks.h"

namespace indicators_core::shared::percentile {

namespace {

// The checks and the sliding window both estimators share: `value(window)` gives the value of
// the window that ends at the current bar.
template <class Value>
error::SeriesResult rolling(View v, std::size_t p, Value value) {
    if (p == 0) return std::unexpected(error::IndicatorError::invalid_period(0));
    const std::size_t n = v.size();
    if (first_non_finite(v) != n) return std::unexpected(error::IndicatorError::invalid_input(error::NON_FINITE_INPUT));
    Series out(n, std::numeric_limits<double>::quiet_NaN());
    if (n < p) return out;
    window_ranks::WindowRanks window(v, false);
    for (std::size_t i = 0; i < n; ++i) {
        window.enter(i);
        if (i >= p) window.leave(i - p);
        if (i + 1 >= p) out[i] = value(window);
    }
    return out;
}

}  // namespace

error::SeriesResult percentile_linear_interpolation(View v, std::optional<PercentileLinearInterpolationConfig> config) {
    const std::size_t p = config && config->period ? *config->period : 14;
    const double q = config && config->percentage ? *config->percentage : 50.0;
    const double pd = static_cast<double>(p);
    // The rank is limited to the window in floating point, before it becomes an index.
    const double r = std::min(pd - 1.0, std::max(0.0, pd * (q / 100.0) - 0.5));
    const double lo_rank = std::floor(r), hi_rank = std::ceil(r);
    const auto lo = static_cast<std::int64_t>(lo_rank), hi = static_cast<std::int64_t>(hi_rank);
    const double f = r - lo_rank;
    return rolling(v, p, [&](const window_ranks::WindowRanks& w) {
        const double s_lo = w.kth(lo);
        return lo == hi ? s_lo : (w.kth(hi) - s_lo) * f + s_lo;
    });
}

error::SeriesResult percentile_nearest_rank(View v, std::optional<PercentileNearestRankConfig> config) {
    const std::size_t p = config && config->period ? *config->period : 14;
    const double q = config && config->percentage ? *config->percentage : 50.0;
    const double pd = static_cast<double>(p);
    const double k = std::ceil(pd * (q / 100.0));
    // A rank above p takes the largest value, a rank below 1 the smallest.
    const double index = k > pd ? pd - 1.0 : (k < 1.0 ? 0.0 : k - 1.0);
    const auto at = static_cast<std::int64_t>(index);
    return rolling(v, p, [&](const window_ranks::WindowRanks& w) { return w.kth(at); });
}

}  // namespace indicators_core::shared::percentile
