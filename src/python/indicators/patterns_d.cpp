// Python functions of the chart-pattern detectors. Each converts its arrays, then its scalar
// parameters (None meaning the detector's default), validates the arrays and returns the
// pattern series.
#include "python/indicators/patterns_d.h"

#include "indicators/patterns/flags_pennants.h"
#include "indicators/patterns/triangles_wedges.h"
#include "python/convert.h"
#include "python/indicators/candles.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace patterns = indicators_core::patterns;

// Candles k(c) supplies the opens, highs, lows and closes, and the scalars follow it: the pole
// length and the consolidation bar count are integers at positions 4 and 5, and the breakout
// threshold is a float at 6.
PyObject* py_flags_pennants(Call& c) {
    Candles k(c);
    const auto pole_length = to_u32(c, 4), consolidation_bars = to_u32(c, 5);
    const auto breakout_threshold = to_f64(c, 6);
    // Validation runs only after every scalar is converted, so a badly typed parameter is reported
    // before any problem with the arrays.
    k.validate();
    return f64_out(result_or_err(patterns::flags_pennants::flags_pennants(
        k.opens, k.highs, k.lows, k.closes, pole_length, consolidation_bars, breakout_threshold)));
}

PyObject* py_triangles(Call& c) {
    Candles k(c);
    // Here the integer comes first, and both tolerances are floats, at positions 5 and 6.
    const auto min_points = to_u32(c, 4);
    const auto tolerance = to_f64(c, 5), convergence_tolerance = to_f64(c, 6);
    k.validate();
    return f64_out(result_or_err(patterns::triangles::triangles(k.opens, k.highs, k.lows, k.closes, min_points,
                                                                tolerance, convergence_tolerance)));
}

PyObject* py_wedges(Call& c) {
    Candles k(c);
    const auto min_points = to_u32(c, 4);
    const auto slope_tolerance = to_f64(c, 5);
    // The lookback at position 6 is converted as an integer, unlike the float before it.
    const auto lookback = to_u32(c, 6);
    k.validate();
    return f64_out(result_or_err(
        patterns::wedges::wedges(k.opens, k.highs, k.lows, k.closes, min_points, slope_tolerance, lookback)));
}

}  // namespace hexlorin::indicators
