#pragma once
// Candlestick patterns of one, two and three candles over open, high, low and close series.
//
// Every detector takes the four series in the order opens, highs, lows, closes (even where it
// reads fewer of them), then its optional numbers (an absent one takes the default named
// below), then its flags. It returns a series of the input length holding 0.0 everywhere
// except the bar that completes a pattern: 1.0 for a bullish (bottom) pattern, -1.0 for a
// bearish (top) one. Each bar is judged on its own candles, so overlapping instances are each
// marked on their own last bar. Any comparison with NaN is false, so missing data makes no
// mark (the tweezer match alone lets a NaN ratio pass). Too few bars give all zeros.
//
// Terms: body = |close - open|, range = high - low, upper shadow = high - max(open, close),
// lower shadow = min(open, close) - low; a candle is bullish when close > open, bearish when
// open > close; it is strong when range > 0 and body / range >= the minimum body ratio.
// Prior trend over t bars at bar j (defined only when j > t, the bar itself outside it): a
// decline when close[j-1-t] > close[j-1], an advance when close[j-1] > close[j-1-t].
//
// The only failure: highs, lows or closes of another length than opens (LengthMismatch naming
// the first such series by its position 1, 2 or 3). No parameter is range-checked.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::candlesticks {

// Small body (body / range <= `body_ratio`, default 0.3) with one long shadow: the lower one
// when `lower_shadow` (lower shadow >= `shadow_multiplier` * body, default 2.0, and upper shadow
// <= body), else the upper one (the mirror image). With `bullish` a prior decline over
// `trend_bars` (default 5) marks 1.0 (hammer, inverted hammer); without it a prior advance
// marks -1.0 (hanging man, shooting star).
error::SeriesResult single_candle_signal(View opens, View highs, View lows, View closes,
                                         std::optional<double> body_ratio, std::optional<double> shadow_multiplier,
                                         std::optional<std::uint32_t> trend_bars, bool bullish, bool lower_shadow);

// Small body (body / range <= `body_ratio`, default 0.3) with each shadow at least the body;
// 1.0 after a prior decline over `trend_bars` (default 5), -1.0 after a prior advance.
error::SeriesResult spinning_top(View opens, View highs, View lows, View closes, std::optional<double> body_ratio,
                                 std::optional<std::uint32_t> trend_bars);

// Doji (body / range <= `body_ratio`, default 0.1) with each shadow at least `shadow_multiplier`
// (default 2.0) times the body; direction as for the spinning top (`trend_bars` default 5).
error::SeriesResult long_legged_doji(View opens, View highs, View lows, View closes, std::optional<double> body_ratio,
                                     std::optional<double> shadow_multiplier, std::optional<std::uint32_t> trend_bars);

// The hammer rule under the doji defaults (0.1, 2.0, 5): 1.0 after a prior decline.
error::SeriesResult dragonfly_doji(View opens, View highs, View lows, View closes, std::optional<double> body_ratio,
                                   std::optional<double> shadow_multiplier, std::optional<std::uint32_t> trend_bars);

// The shooting-star rule under the doji defaults (0.1, 2.0, 5): -1.0 after a prior advance.
error::SeriesResult gravestone_doji(View opens, View highs, View lows, View closes, std::optional<double> body_ratio,
                                    std::optional<double> shadow_multiplier, std::optional<std::uint32_t> trend_bars);

// Two candles (reads opens and closes): a small candle of the new colour whose body lies
// inside the previous opposite body (inclusive bounds) and is at most `body_ratio` (default
// 0.5) of it. 1.0 when `bullish` (bearish then bullish), else -1.0 (bullish then bearish).
error::SeriesResult harami_internal(View opens, View highs, View lows, View closes, std::optional<double> body_ratio,
                                    bool bullish);

// Two candles, mid = (close1 + open1) * 0.5. `bullish` (piercing line): candle 1 bearish, the
// second opens below low1 and closes above mid and below open1; 1.0. Otherwise (dark cloud
// cover): candle 1 bullish, the second opens above high1 and closes below mid and above
// open1; -1.0. The colour of the second candle is not tested.
error::SeriesResult piercing_internal(View opens, View highs, View lows, View closes, bool bullish);

// Two equal extremes (lows when `bottom`, else highs): |x[j] - x[j-1]| / max(x[j], 1e-9) not
// above `shadow_tolerance` (default 0.001; a NaN ratio matches), after a decline (bottom, 1.0)
// or advance (top, -1.0) measured from close[j-4] to close[j-1]. First markable bar: 4.
error::SeriesResult tweezer_internal(View opens, View highs, View lows, View closes,
                                     std::optional<double> shadow_tolerance, bool bottom);

// Three strong candles (`min_body_ratio` default 0.5) of one colour, each opening strictly
// inside the previous body and closing beyond it: three white soldiers (`bullish`, 1.0) or
// three black crows (-1.0).
error::SeriesResult soldiers_internal(View opens, View highs, View lows, View closes,
                                      std::optional<double> min_body_ratio, bool bullish);

// Three inside up (`bullish`): candle 3 bullish and strong (`min_body_ratio` default 0.3),
// close3 > open1, close2 <= open1 and close1 <= open2; 1.0. Three inside down: candle 3
// bearish and strong, close3 < close1, open1 <= close2 and open2 <= close1; -1.0. The colours
// of candles 1 and 2 are not tested.
error::SeriesResult inside_internal(View opens, View highs, View lows, View closes,
                                    std::optional<double> min_body_ratio, bool bullish);

// Three outside up (`bullish`): candle 1 bearish, candle 2 bullish and strong (`min_body_ratio`
// default 0.5) with open2 <= close1 and close2 >= open1, candle 3 bullish closing above
// close2; 1.0. Three outside down is the mirror image; -1.0.
error::SeriesResult outside_internal(View opens, View highs, View lows, View closes,
                                     std::optional<double> min_body_ratio, bool bullish);

// A doji (body / range <= `body_ratio`, default 0.1) gapped away from a strong first candle
// (`min_body_ratio` default 0.3) and a strong third candle of the opposite colour gapped back:
// bullish when high2 < close1 and low3 > high2 (1.0), bearish when low2 > close1 and
// high3 < low2 (-1.0).
error::SeriesResult abandoned_baby(View opens, View highs, View lows, View closes, std::optional<double> body_ratio,
                                   std::optional<double> min_body_ratio);

}  // namespace indicators_core::patterns::candlesticks
