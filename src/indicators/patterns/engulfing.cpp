/*
 * Pairs each bar with the one before it and marks 1.0 where a direction-specific body test holds.
 * Both entry points pass their test to one shared scan, so they share the length check and the
 * skipping of non-finite opens and closes.
 */
#include "indicators/patterns/engulfing.h"

#include <cmath>

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::engulfing {

namespace {

// 1.0 on each bar j >= 1 where `engulfs(previous open, previous close, open, close)` holds,
// testing only pairs of finite candles.
template <class Engulfs>
error::SeriesResult scan(View opens, View highs, View lows, View closes, Engulfs engulfs) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    Series out(opens.size(), 0.0);
    // Starts at 1 because each test needs bar j-1: bar 0 stays 0.0, and an empty or one-bar series
    // gives all zeros.
    for (std::size_t j = 1; j < out.size(); ++j) {
        const double o0 = opens[j - 1], c0 = closes[j - 1], o1 = opens[j], c1 = closes[j];
        if (!std::isfinite(o0) || !std::isfinite(c0) || !std::isfinite(o1) || !std::isfinite(c1)) continue;
        if (engulfs(o0, c0, o1, c1)) out[j] = 1.0;
    }
    return out;
}

}  // namespace

error::SeriesResult bullish_engulfing(View opens, View highs, View lows, View closes) {
    // Example: previous open 10, close 8; current open 7, close 11. Then 10 > 8, 11 > 7, 7 < 8 and
    // 11 > 10, so the bar gets 1.0.
    return scan(opens, highs, lows, closes,
                [](double o0, double c0, double o1, double c1) { return o0 > c0 && c1 > o1 && o1 < c0 && c1 > o0; });
}

error::SeriesResult bearish_engulfing(View opens, View highs, View lows, View closes) {
    // The comparisons are strict, so a body edge equal to the previous body's edge does not engulf
    // it.
    return scan(opens, highs, lows, closes,
                [](double o0, double c0, double o1, double c1) { return c0 > o0 && o1 > c1 && o1 > c0 && c1 < o0; });
}

}  // namespace indicators_core::patterns::engulfing
