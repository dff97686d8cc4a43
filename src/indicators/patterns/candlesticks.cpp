/*
 * Every detector runs on one frame: scan checks the four lengths, then hands each bar from a fixed
 * first index to a rule lambda, which reads Candle values through Bars and returns 1.0, -1.0 or
 * 0.0. The single-candle wrappers only fill defaults and flags for the two shared shadow rules,
 * while the two- and three-candle detectors write their own rules. No state crosses bars, so the
 * calls may come in any order.
 */
#include "indicators/patterns/candlesticks.h"

#include <algorithm>
#include <cmath>

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::candlesticks {

namespace {

// A copy of one bar's open, high, low and close, so rules read the measures by name instead of
// indexing four views.
struct Candle {
    double o, h, l, c;

    double body() const { return std::fabs(c - o); }
    double range() const { return h - l; }
    // Not clamped: a high below the top of the body gives a negative shadow, which one_long_shadow
    // counts as short.
    double upper_shadow() const { return h - std::max(o, c); }
    double lower_shadow() const { return std::min(o, c) - l; }
    bool bullish() const { return c > o; }
    bool bearish() const { return o > c; }
    // body / range <= ratio; a flat or NaN range never qualifies.
    bool small(double ratio) const {
        const double r = range();
        // Example: open 10.0, close 10.2, high 10.6 and low 9.6 give a body of 0.2 over a range of
        // 1.0, which is small at ratio 0.3.
        return r > 0.0 && body() / r <= ratio;
    }
    // body / range >= ratio; a flat or NaN range never qualifies.
    bool strong(double ratio) const {
        const double r = range();
        return r > 0.0 && body() / r >= ratio;
    }
};

struct Bars {
    View o, h, l, c;
    Candle at(std::size_t j) const { return {o[j], h[j], l[j], c[j]}; }
};

// +1 after a prior decline over t bars, -1 after a prior advance, 0 when the closes are equal,
// either is NaN, or j <= t (no complete window before the bar). 64-bit t: no wrap for any u32.
int prior_trend(View closes, std::size_t j, std::uint64_t t) {
    // Keeps the index j - 1 - t from going below zero; t = 5 with j = 6 compares close[0] with
    // close[5].
    if (j <= t) return 0;
    // With t = 0 both reads are close[j - 1], so the result is 0 and no trend-based rule ever
    // marks.
    const double before = closes[j - 1 - t], last = closes[j - 1];
    // A higher earlier close is a decline into the bar, which is the setting for a bullish mark,
    // hence +1.
    if (before > last) return 1;
    if (last > before) return -1;
    return 0;
}

// The common frame of every detector: the length check, then each bar from `first` on judged
// on its own by `rule`, which returns the bar's value (0.0 for no pattern).
template <class Rule>
error::SeriesResult scan(View opens, View highs, View lows, View closes, std::size_t first, Rule rule) {
    // Checked before any bar is read; equal empty series pass and give an empty result.
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    Series out(opens.size(), 0.0);
    const Bars bars{opens, highs, lows, closes};
    // first covers the earliest earlier bar any rule reads, so j - first never goes below zero; a
    // series of first bars or fewer stays all zeros.
    for (std::size_t j = first; j < out.size(); ++j) out[j] = rule(bars, j);
    return out;
}

// Serves the hammer-type wrappers and the dragonfly and gravestone dojis: lower_shadow picks which
// shadow must be long, and bullish picks which trend marks.
error::SeriesResult one_long_shadow(View opens, View highs, View lows, View closes, double body_ratio,
                                    double shadow_multiplier, std::uint64_t trend_bars, bool bullish,
                                    bool lower_shadow) {
    // Starts at bar 1, but prior_trend gives 0 while j <= trend_bars, so under the default of 5
    // the first possible mark is bar 6.
    return scan(opens, highs, lows, closes, 1, [&](const Bars& bars, std::size_t j) {
        const Candle k = bars.at(j);
        if (!k.small(body_ratio)) return 0.0;
        const double body = k.body();
        const double long_side = lower_shadow ? k.lower_shadow() : k.upper_shadow();
        const double short_side = lower_shadow ? k.upper_shadow() : k.lower_shadow();
        // Negated so a NaN shadow fails. A body of 0.1 with multiplier 2.0 needs the long shadow
        // at 0.2 or more and the short one at 0.1 or less; a zero body needs a short shadow of
        // zero or less.
        if (!(long_side >= shadow_multiplier * body && short_side <= body)) return 0.0;
        const int trend = prior_trend(bars.c, j, trend_bars);
        // Only the matching trend marks; a flat or undefined trend gives 0.0 in either direction.
        if (bullish) return trend == 1 ? 1.0 : 0.0;
        return trend == -1 ? -1.0 : 0.0;
    });
}

// Both shadows at least `multiplier` times the body; the sign follows the prior trend.
error::SeriesResult two_long_shadows(View opens, View highs, View lows, View closes, double body_ratio,
                                     double multiplier, std::uint64_t trend_bars) {
    return scan(opens, highs, lows, closes, 1, [&](const Bars& bars, std::size_t j) {
        const Candle k = bars.at(j);
        if (!k.small(body_ratio)) return 0.0;
        // Both shadows share one bound: a body of 0.1 with multiplier 2.0 needs each shadow to be
        // at least 0.2.
        const double least = multiplier * k.body();
        if (!(k.upper_shadow() >= least && k.lower_shadow() >= least)) return 0.0;
        // The trend value itself becomes the mark: +1 after a decline, -1 after an advance, and 0
        // otherwise.
        return static_cast<double>(prior_trend(bars.c, j, trend_bars));
    });
}

}  // namespace

error::SeriesResult single_candle_signal(View opens, View highs, View lows, View closes,
                                         std::optional<double> body_ratio, std::optional<double> shadow_multiplier,
                                         std::optional<std::uint32_t> trend_bars, bool bullish, bool lower_shadow) {
    return one_long_shadow(opens, highs, lows, closes, body_ratio.value_or(0.3), shadow_multiplier.value_or(2.0),
                           trend_bars.value_or(5), bullish, lower_shadow);
}

error::SeriesResult spinning_top(View opens, View highs, View lows, View closes, std::optional<double> body_ratio,
                                 std::optional<std::uint32_t> trend_bars) {
    // Each shadow at least the body: the two-shadow rule with a multiplier of one.
    return two_long_shadows(opens, highs, lows, closes, body_ratio.value_or(0.3), 1.0, trend_bars.value_or(5));
}

error::SeriesResult long_legged_doji(View opens, View highs, View lows, View closes, std::optional<double> body_ratio,
                                     std::optional<double> shadow_multiplier, std::optional<std::uint32_t> trend_bars) {
    return two_long_shadows(opens, highs, lows, closes, body_ratio.value_or(0.1), shadow_multiplier.value_or(2.0),
                            trend_bars.value_or(5));
}

error::SeriesResult dragonfly_doji(View opens, View highs, View lows, View closes, std::optional<double> body_ratio,
                                   std::optional<double> shadow_multiplier, std::optional<std::uint32_t> trend_bars) {
    return one_long_shadow(opens, highs, lows, closes, body_ratio.value_or(0.1), shadow_multiplier.value_or(2.0),
                           trend_bars.value_or(5), true, true);
}

error::SeriesResult gravestone_doji(View opens, View highs, View lows, View closes, std::optional<double> body_ratio,
                                    std::optional<double> shadow_multiplier, std::optional<std::uint32_t> trend_bars) {
    return one_long_shadow(opens, highs, lows, closes, body_ratio.value_or(0.1), shadow_multiplier.value_or(2.0),
                           trend_bars.value_or(5), false, false);
}

error::SeriesResult harami_internal(View opens, View highs, View lows, View closes, std::optional<double> body_ratio,
                                    bool bullish) {
    const double ratio = body_ratio.value_or(0.5);
    return scan(opens, highs, lows, closes, 1, [&](const Bars& bars, std::size_t j) {
        const double o1 = bars.o[j - 1], c1 = bars.c[j - 1], o2 = bars.o[j], c2 = bars.c[j];
        // Negated so NaN bodies skip. A flat first body lets through only a flat second one, which
        // then fails the colour tests.
        if (!(std::fabs(c2 - o2) <= ratio * std::fabs(c1 - o1))) return 0.0;
        // Example: open1 10, close1 8, open2 8.5, close2 9.5; the body of 1 is half of 2, and 8.5
        // to 9.5 lies inside 8 to 10, so the bar marks 1.0.
        if (bullish) return o1 > c1 && c2 > o2 && o2 >= c1 && c2 <= o1 ? 1.0 : 0.0;
        return c1 > o1 && o2 > c2 && c2 >= o1 && o2 <= c1 ? -1.0 : 0.0;
    });
}

error::SeriesResult piercing_internal(View opens, View highs, View lows, View closes, bool bullish) {
    return scan(opens, highs, lows, closes, 1, [&](const Bars& bars, std::size_t j) {
        const double o1 = bars.o[j - 1], c1 = bars.c[j - 1], o2 = bars.o[j], c2 = bars.c[j];
        const double mid = (c1 + o1) * 0.5;
        // Example: open1 10 and close1 8 (mid 9) with low1 7.8; an open of 7.5 below that low and
        // a close of 9.2 between mid and open1 mark 1.0.
        if (bullish) return o1 > c1 && c2 < o1 && c2 > mid && o2 < bars.l[j - 1] ? 1.0 : 0.0;
        return c1 > o1 && c2 > o1 && c2 < mid && o2 > bars.h[j - 1] ? -1.0 : 0.0;
    });
}

error::SeriesResult tweezer_internal(View opens, View highs, View lows, View closes,
                                     std::optional<double> shadow_tolerance, bool bottom) {
    const double tolerance = shadow_tolerance.value_or(0.001);
    const View x = bottom ? lows : highs;
    // Starts at bar 4 because the trend reads close[j - 4].
    return scan(opens, highs, lows, closes, 4, [&](const Bars& bars, std::size_t j) {
        // fmax takes 1e-9 for a NaN extreme; the ratio is then NaN all the same, and a NaN
        // ratio is deliberately let through as a match (only the trend decides).
        const double ratio = std::fabs(x[j] - x[j - 1]) / std::fmax(x[j], 1e-9);
        // Example: lows of 100.00 and 100.05 give 0.05 / 100.05, about 0.0005, which is within the
        // default of 0.001.
        if (ratio > tolerance) return 0.0;
        // The trend window is fixed: from three bars before the first candle to the first candle.
        const double before = bars.c[j - 4], first = bars.c[j - 1];
        if (bottom) return before > first ? 1.0 : 0.0;
        return first > before ? -1.0 : 0.0;
    });
}

error::SeriesResult soldiers_internal(View opens, View highs, View lows, View closes,
                                      std::optional<double> min_body_ratio, bool bullish) {
    const double ratio = min_body_ratio.value_or(0.5);
    return scan(opens, highs, lows, closes, 2, [&](const Bars& bars, std::size_t j) {
        const Candle k1 = bars.at(j - 2), k2 = bars.at(j - 1), k3 = bars.at(j);
        if (!(k1.strong(ratio) && k2.strong(ratio) && k3.strong(ratio))) return 0.0;
        // Each open lies strictly inside the previous body and each close passes the previous
        // close: 10 to 12, 11 to 13, then 12 to 14 mark 1.0.
        if (bullish)
            return k1.bullish() && k2.bullish() && k3.bullish() && k1.o < k2.o && k2.o < k1.c && k1.c < k2.c &&
                           k2.o < k3.o && k3.o < k2.c && k2.c < k3.c
                       ? 1.0
                       : 0.0;
        return k1.bearish() && k2.bearish() && k3.bearish() && k1.o > k2.o && k2.o > k1.c && k1.c > k2.c &&
                       k2.o > k3.o && k3.o > k2.c && k2.c > k3.c
                   ? -1.0
                   : 0.0;
    });
}

error::SeriesResult inside_internal(View opens, View highs, View lows, View closes,
                                    std::optional<double> min_body_ratio, bool bullish) {
    const double ratio = min_body_ratio.value_or(0.3);
    return scan(opens, highs, lows, closes, 2, [&](const Bars& bars, std::size_t j) {
        const Candle k1 = bars.at(j - 2), k2 = bars.at(j - 1), k3 = bars.at(j);
        if (!k3.strong(ratio)) return 0.0;
        // The bullish close is measured against the first open, the bearish one against the
        // first close.
        if (bullish) return k3.bullish() && k3.c > k1.o && k2.c <= k1.o && k1.c <= k2.o ? 1.0 : 0.0;
        return k3.bearish() && k3.c < k1.c && k1.o <= k2.c && k2.o <= k1.c ? -1.0 : 0.0;
    });
}

error::SeriesResult outside_internal(View opens, View highs, View lows, View closes,
                                     std::optional<double> min_body_ratio, bool bullish) {
    const double ratio = min_body_ratio.value_or(0.5);
    return scan(opens, highs, lows, closes, 2, [&](const Bars& bars, std::size_t j) {
        const Candle k1 = bars.at(j - 2), k2 = bars.at(j - 1), k3 = bars.at(j);
        if (!k2.strong(ratio)) return 0.0;  // only the engulfing candle must be strong
        if (bullish)
            return k1.bearish() && k2.bullish() && k2.o <= k1.c && k2.c >= k1.o && k3.bullish() && k3.c > k2.c ? 1.0
                                                                                                               : 0.0;
        return k1.bullish() && k2.bearish() && k2.o >= k1.c && k2.c <= k1.o && k3.bearish() && k3.c < k2.c ? -1.0 : 0.0;
    });
}

error::SeriesResult abandoned_baby(View opens, View highs, View lows, View closes, std::optional<double> body_ratio,
                                   std::optional<double> min_body_ratio) {
    const double doji = body_ratio.value_or(0.1), strong = min_body_ratio.value_or(0.3);
    return scan(opens, highs, lows, closes, 2, [&](const Bars& bars, std::size_t j) {
        const Candle k1 = bars.at(j - 2), k2 = bars.at(j - 1), k3 = bars.at(j);
        // The middle candle must be small and both outer candles strong, whichever direction
        // follows.
        if (!(k2.small(doji) && k1.strong(strong) && k3.strong(strong))) return 0.0;
        // The gap is measured from the doji's high to the first close, not to the first low, and
        // the doji's own colour is not tested.
        if (k1.bearish() && k2.h < k1.c && k3.l > k2.h && k3.bullish()) return 1.0;
        if (k1.bullish() && k2.l > k1.c && k3.h < k2.l && k3.bearish()) return -1.0;
        return 0.0;
    });
}

}  // namespace indicators_core::patterns::candlesticks
