// Python functions of the accumulation/distribution line and Chaikin money flow.
#include "python/indicators/volume_a.h"

#include <cstdint>

#include "indicators/volume/accumulation_distribution.h"
#include "indicators/volume/chaikin_money_flow.h"
#include "python/convert.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace volume = indicators_core::volume;

// The library functions cannot fail once validate_arrays has seen four series of one length
// (and, for the money flow, a period of at least 1).
PyObject* py_accumulation_distribution(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2), volumes = to_series(c, 3);
    validate_arrays({&highs, &lows, &closes, &volumes});
    return f64_filled(highs.size(), [&](double* out) {
        volume::accumulation_distribution::accumulation_distribution_into(highs, lows, closes, volumes, out);
    });
}

PyObject* py_chaikin_money_flow(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2), volumes = to_series(c, 3);
    const std::uint32_t period = u32_or(c, 4, 20);
    validate_arrays({&highs, &lows, &closes, &volumes});
    if (period == 0) err("period must be greater than zero");
    return f64_filled(highs.size(), [&](double* out) {
        volume::chaikin_money_flow::chaikin_money_flow_into(highs, lows, closes, volumes, period, out);
    });
}

}  // namespace hexlorin::indicators
