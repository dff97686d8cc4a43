#include "indicators/shared/percent_rank.h"

#include <cmath>
#include <limits>

#include "indicators/shared/window_ranks.h"

namespace indicators_core::shared::percent_rank {

error::SeriesResult percent_rank(View v, const std::optional<PercentRankConfig>& config) {
    const std::size_t p = config && config->period ? *config->period : 14;
    if (p == 0) return std::unexpected(error::IndicatorError::invalid_period(0));
    const std::size_t n = v.size();
    Series out(n, std::numeric_limits<double>::quiet_NaN());
    if (n <= p) return out;
    // The window of the earlier p values slides with counts over the ranks of the whole
    // series: O(log n) per bar instead of a count over p values.
    window_ranks::WindowRanks window(v, true);
    std::int64_t c = 0;
    for (std::size_t j = 0; j < p; ++j)
        if (!std::isnan(v[j])) window.enter(j), ++c;
    for (std::size_t i = p; i < n; ++i) {
        if (!std::isnan(v[i]) && c > 0)
            out[i] = (static_cast<double>(window.count_at_or_below(i)) / static_cast<double>(c)) * 100.0;
        if (!std::isnan(v[i - p])) window.leave(i - p), --c;
        if (!std::isnan(v[i])) window.enter(i), ++c;
    }
    return out;
}

}  // namespace indicators_core::shared::percent_rank
