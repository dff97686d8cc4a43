// Python functions of the chart-pattern detectors. Each converts its arrays, then its scalar
// parameters (None meaning the detector's default), validates the arrays and returns the
// pattern series.
#include "python/indicators/patterns.h"

#include "indicators/patterns/engulfing.h"
#include "indicators/patterns/head_and_shoulders.h"
#include "indicators/patterns/power_of_three.h"
#include "indicators/patterns/stars.h"
#include "python/convert.h"
#include "python/indicators/candles.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace patterns = indicators_core::patterns;

PyObject* py_bullish_engulfing(Call& c) {
    Candles k(c);
    k.validate();
    return f64_out(result_or_err(patterns::engulfing::bullish_engulfing(k.opens, k.highs, k.lows, k.closes)));
}

PyObject* py_bearish_engulfing(Call& c) {
    Candles k(c);
    k.validate();
    return f64_out(result_or_err(patterns::engulfing::bearish_engulfing(k.opens, k.highs, k.lows, k.closes)));
}

PyObject* py_head_and_shoulders(Call& c) {
    Candles k(c);
    const auto min_distance = to_u32(c, 4);
    const auto tolerance = to_f64(c, 5), deviation = to_f64(c, 6);
    k.validate();
    return f64_out(result_or_err(patterns::head_and_shoulders::head_and_shoulders(
        k.opens, k.highs, k.lows, k.closes, min_distance, tolerance, deviation)));
}

PyObject* py_stars(Call& c) {
    Candles k(c);
    const auto body_ratio_threshold = to_f64(c, 4), gap_threshold = to_f64(c, 5);
    k.validate();
    return f64_out(result_or_err(
        patterns::stars::stars(k.opens, k.highs, k.lows, k.closes, body_ratio_threshold, gap_threshold)));
}

PyObject* py_power_of_three(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    const auto accumulation_period = to_u32(c, 3);
    const auto accumulation_threshold = to_f64(c, 4), manipulation_threshold = to_f64(c, 5);
    const auto manipulation_bars = to_u32(c, 6);
    validate_arrays({&highs, &lows, &closes});
    return f64_out(result_or_err(patterns::power_of_three::power_of_three(
        highs, lows, closes, accumulation_period, accumulation_threshold, manipulation_threshold, manipulation_bars)));
}

}  // namespace hexlorin::indicators
