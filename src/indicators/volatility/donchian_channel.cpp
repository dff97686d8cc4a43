#include "indicators/volatility/donchian_channel.h"

#include <algorithm>
#include <vector>

namespace indicators_core::volatility::donchian_channel {

namespace {

// Bars per chunk: the closes of a chunk and its extremes stay in the cache from the finiteness
// check to the middle line.
constexpr std::size_t kChunk = 2048;

}  // namespace

error::Result<error::Written> dc_into(View closes, std::optional<std::uint32_t> period, double* upper,
                                     double* middle, double* lower) {
    using error::IndicatorError;
    const std::size_t n = closes.size();
    if (n == 0) return std::unexpected(IndicatorError::invalid_input("Closings array cannot be empty"));
    const std::size_t p = period.value_or(4);
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));
    // The closes are finite, so are the extremes; only their sum, the middle, can overflow.
    if (p > kChunk) {  // long windows: the whole series at once
        if (first_non_finite(closes) != n)
            return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));
        utils::rolling::window_max_into(closes, p, upper);
        utils::rolling::window_min_into(closes, p, lower);
        for (std::size_t i = 0; i < n; ++i) middle[i] = (upper[i] + lower[i]) * 0.5;
        return first_non_finite({middle, n}) == n ? error::Written::Finite : error::Written::Unchecked;
    }

    // Short windows chunk by chunk, one pass over memory instead of several. A chunk [s, e)
    // takes its extremes from the closes from s + 1 - period on (the oldest bar its windows
    // reach), which gives every window of the chunk whole; the extremes of the bars before s
    // (cut windows) are scratch. Both extremes come from one pass, as pairs (the largest, minus
    // the smallest). A chunk that fails the check ends the call with the earlier chunks written.
    std::vector<double> pairs(2 * std::min(n, kChunk + p - 1));
    bool finite_middle = true;
    for (std::size_t s = 0; s < n; s += kChunk) {
        const std::size_t e = std::min(n, s + kChunk);
        if (first_non_finite(closes.subspan(s, e - s)) != e - s)
            return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));
        const std::size_t from = s + 1 > p ? s + 1 - p : 0;
        utils::rolling::window_max_neg_min_into(closes.subspan(from, e - from), p, pairs.data());
        const double* pair = pairs.data() + 2 * (s - from);
        for (std::size_t i = s; i < e; ++i, pair += 2) {
            const double u = pair[0], l = -pair[1];
            upper[i] = u;
            lower[i] = l;
            middle[i] = (u + l) * 0.5;
        }
        finite_middle = finite_middle && first_non_finite({middle + s, e - s}) == e - s;  // still in the cache
    }
    return finite_middle ? error::Written::Finite : error::Written::Unchecked;
}

error::Result<BBResult> dc(View closes, std::optional<std::uint32_t> period) {
    const std::size_t n = closes.size();
    return error::filled(BBResult{Series(n), Series(n), Series(n)}, [&](BBResult& r) {
        return dc_into(closes, period, r.upper.data(), r.middle.data(), r.lower.data());
    });
}

}  // namespace indicators_core::volatility::donchian_channel
