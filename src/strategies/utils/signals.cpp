#include "strategies/utils/signals.h"

#include <limits>

#include "indicators/primitives.h"

namespace strategies_core::utils::signals {

bool is_consolidating(std::span<const double> highs, std::span<const double> lows, std::span<const double> closes,
                      std::size_t i, std::int64_t lookback, double threshold) {
    if (lookback < 0 || i < static_cast<std::uint64_t>(lookback)) return false;
    constexpr double inf = std::numeric_limits<double>::infinity();
    double hi = -inf, lo = inf;
    // Window bars i - lookback + 1 to i, newest first; a NaN never replaces a running extreme.
    for (std::size_t k = 0; k < static_cast<std::uint64_t>(lookback); ++k) {
        const std::size_t j = i - k;
        if (j < highs.size() && highs[j] > hi) hi = highs[j];
        if (j < lows.size() && lows[j] < lo) lo = lows[j];
    }
    const double close = i < closes.size() ? closes[i] : std::numeric_limits<double>::quiet_NaN();
    const double ratio = (hi - lo) / close;
    return threshold >= ratio;  // false for a NaN ratio
}

std::vector<std::uint8_t> consolidating_bars(std::span<const double> highs, std::span<const double> lows,
                                             std::span<const double> closes, std::int64_t lookback, double threshold) {
    const std::size_t n = closes.size();
    std::vector<std::uint8_t> out(n, 0);
    if (lookback < 0 || static_cast<std::uint64_t>(lookback) >= n) return out;  // no bar has a full window
    if (lookback == 0 || highs.size() != n || lows.size() != n) {
        for (std::size_t i = 0; i < n; ++i) out[i] = is_consolidating(highs, lows, closes, i, lookback, threshold);
        return out;
    }
    // From bar lookback on the windows are full, and the sliding extremes skip NaN values and
    // give -inf / +inf for a window without numbers, exactly as the rescan does.
    const auto period = static_cast<std::size_t>(lookback);
    std::vector<double> hi(n), lo(n);
    indicators_core::utils::rolling::window_max_into(highs, period, hi.data());
    indicators_core::utils::rolling::window_min_into(lows, period, lo.data());
    for (std::size_t i = period; i < n; ++i) out[i] = threshold >= (hi[i] - lo[i]) / closes[i];
    return out;
}

std::int8_t pattern_value_to_signal(double value) {
    if (value > 0.5) return 1;
    if (value < -0.5) return -1;
    return 0;
}

}  // namespace strategies_core::utils::signals
