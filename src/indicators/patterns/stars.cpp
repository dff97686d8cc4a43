/*
 * Scans each bar from the third on as the last of three candles: the middle body must stay
 * strictly under a fraction of the first body and under the third body, then the candle colours
 * and the star's body edge against the first candle's high or low choose a morning (+1.0) or
 * evening (-1.0) mark. Bars 0 and 1 stay 0.0.
 */
#include "indicators/patterns/stars.h"

#include <algorithm>
#include <cmath>

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::stars {

error::SeriesResult stars(View opens, View highs, View lows, View closes, std::optional<double> body_ratio_threshold,
                          std::optional<double> gap_threshold) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const double ratio = body_ratio_threshold.value_or(0.3), gap = gap_threshold.value_or(0.001);
    Series out(opens.size(), 0.0);
    for (std::size_t j = 2; j < out.size(); ++j) {
        const double o1 = opens[j - 2], c1 = closes[j - 2], o2 = opens[j - 1], c2 = closes[j - 1];
        const double o3 = opens[j], c3 = closes[j];
        const double body1 = std::fabs(c1 - o1), star = std::fabs(c2 - o2), body3 = std::fabs(c3 - o3);
        const double limit = ratio * body1;
        // Every test below is a strict comparison, so a NaN anywhere in the three candles (or a
        // zero first body) marks nothing.
        if (!(star < limit) || !(body3 > star)) continue;
        // Example: first candle 10 to 9 with high 10.0, star 10.02 to 10.1, default gap: 10.02 >
        // 10.0 * 0.999 = 9.99, so a bullish third candle marks +1.0.
        if (o1 > c1 && c3 > o3 && std::min(o2, c2) > highs[j - 2] * (1 - gap)) out[j] = 1.0;
        else if (c1 > o1 && o3 > c3 && std::max(o2, c2) < lows[j - 2] * (1 + gap)) out[j] = -1.0;
    }
    return out;
}

}  // namespace indicators_core::patterns::stars
