#include "indicators/patterns/power_of_three.h"

#include <cmath>

#include "indicators/patterns/helpers.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::power_of_three {

error::SeriesResult power_of_three(View highs, View lows, View closes, std::optional<std::uint32_t> accumulation_period,
                                   std::optional<double> accumulation_threshold,
                                   std::optional<double> manipulation_threshold,
                                   std::optional<std::uint32_t> manipulation_bars) {
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::uint64_t a = accumulation_period.value_or(20), m = manipulation_bars.value_or(5);
    const double at = accumulation_threshold.value_or(0.015), mt = manipulation_threshold.value_or(0.005);
    const std::uint64_t n = highs.size();
    Series out(n, 0.0);
    // a + m is at most 2^33: no wrap. A NaN threshold passes here, as it passes every test below.
    if (n <= a + m || at <= 0 || mt < 0) return out;
    // An empty accumulation window has no finite range and a bar without manipulation window is
    // never marked, so neither can mark anything.
    if (a == 0 || m == 0) return out;

    // Window extremes of every bar ending there, NaN skipped (an all-NaN window gives the
    // infinity that fails the finiteness test below): one O(n) pass each instead of rescanning
    // the two windows of every bar; maxima and minima are exact, so the results are the same.
    const Series acc_high = utils::rolling::rolling_max(highs, a), acc_low = utils::rolling::rolling_min(lows, a);
    const Series man_high = utils::rolling::rolling_max(highs, m), man_low = utils::rolling::rolling_min(lows, m);
    // A manipulation window without a finite low (high) has no false break below (above), as
    // one of NaN alone has none: its infinite extreme would pass any overshoot test.
    const helpers::FiniteSpans finite_highs(highs), finite_lows(lows);
    const double below = 1 - mt, above = 1 + mt;
    for (std::uint64_t t = a + m; t < n; ++t) {
        const double ah = acc_high[t - m - 1], al = acc_low[t - m - 1];
        if (!std::isfinite(ah) || !std::isfinite(al) || !(al > 0)) continue;
        const double mid = (ah + al) / 2;
        if (!(mid > 0)) continue;
        const double range = ah - al;
        if (range < 1e-9) continue;
        if (range / mid > at) continue;
        const double mh = man_high[t - 1], ml = man_low[t - 1];
        const double prev = closes[t - 1], close = closes[t];
        if (ml < below * al && prev > al && prev <= ah && close > ah && finite_lows.any(t - m, t - 1)) out[t] = 1.0;
        else if (mh > above * ah && prev < ah && prev >= al && close < al && finite_highs.any(t - m, t - 1))
            out[t] = -1.0;
    }
    return out;
}

}  // namespace indicators_core::patterns::power_of_three
