// Python functions of the chart-pattern detectors. Each converts its arrays, then its scalar
// parameters (None meaning the detector's default), validates the arrays and returns the
// pattern series.
#include "python/indicators/patterns_b.h"

#include "indicators/patterns/tops_bottoms.h"
#include "python/convert.h"
#include "python/indicators/candles.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace patterns = indicators_core::patterns;

PyObject* py_double_bottom(Call& c) {
    Candles k(c);
    const auto tolerance = to_f64(c, 4);
    const auto min_separation = to_u32(c, 5), lookaround = to_u32(c, 6);
    k.validate();
    return f64_out(result_or_err(
        patterns::double_bottom::double_bottom(k.opens, k.highs, k.lows, k.closes, tolerance, min_separation, lookaround)));
}

PyObject* py_double_top(Call& c) {
    Candles k(c);
    const auto tolerance = to_f64(c, 4);
    const auto min_separation = to_u32(c, 5), lookaround = to_u32(c, 6);
    k.validate();
    return f64_out(result_or_err(
        patterns::double_top::double_top(k.opens, k.highs, k.lows, k.closes, tolerance, min_separation, lookaround)));
}

}  // namespace hexlorin::indicators
