// Python function of the cup-and-handle detector: converts its arrays, then its scalar
// parameters (None meaning the detector's default), validates the arrays and returns the
// pattern series.
#include "python/indicators/patterns_e.h"

#include "indicators/patterns/cup_and_handle.h"
#include "python/convert.h"
#include "python/validation.h"

namespace hexlorin::indicators {

PyObject* py_cup_and_handle(Call& c) {
    SeriesArg opens = to_series(c, 0), highs = to_series(c, 1), lows = to_series(c, 2), closes = to_series(c, 3);
    const auto cup_depth = to_f64(c, 4), handle_retracement = to_f64(c, 5);
    const auto min_duration = to_u32(c, 6);
    validate_arrays({&opens, &highs, &lows, &closes});
    return f64_out(result_or_err(indicators_core::patterns::cup_and_handle::cup_and_handle(
        opens, highs, lows, closes, cup_depth, handle_retracement, min_duration)));
}

}  // namespace hexlorin::indicators
