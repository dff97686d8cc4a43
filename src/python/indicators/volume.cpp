// Python functions of the volume indicators: on-balance volume, volume-price trend, negative
// volume index, money flow index, force index and ease of movement. Each name and its alias
// share one body.
#include "python/indicators/volume.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "indicators/volume/ease_of_movement.h"
#include "indicators/volume/force_index.h"
#include "indicators/volume/money_flow_index.h"
#include "indicators/volume/negative_volume_index.h"
#include "indicators/volume/on_balance_volume.h"
#include "indicators/volume/volume_price_trend.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace volume = indicators_core::volume;

namespace {

// The kernels write nothing when their series differ in length; validation has refused that
// already, so a refusal here is an internal fault, raised rather than returning unwritten memory.
void written(bool ok) {
    if (!ok) throw std::logic_error("volume kernel refused series that passed validation");
}

}  // namespace

PyObject* py_on_balance_volume(Call& c) {
    SeriesArg closes = to_series(c, 0), volumes = to_series(c, 1);
    validate_arrays({&closes, &volumes});
    return f64_filled(closes.size(), [&](double* out) { written(volume::obv::obv_into(closes, volumes, out)); });
}

PyObject* py_volume_price_trend(Call& c) {
    SeriesArg closes = to_series(c, 0), volumes = to_series(c, 1);
    validate_arrays({&closes, &volumes});
    return f64_filled(closes.size(), [&](double* out) {
        written(volume::volume_price_trend::volume_price_trend_into(closes, volumes, out));
    });
}

PyObject* py_negative_volume_index(Call& c) {
    SeriesArg closes = to_series(c, 0), volumes = to_series(c, 1);
    const std::optional<double> start = to_f64(c, 2);
    validate_arrays({&closes, &volumes});
    return f64_filled(closes.size(), [&](double* out) {
        written(volume::negative_volume_index::negative_volume_index_into(closes, volumes, start, out));
    });
}

PyObject* py_money_flow_index(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2), volumes = to_series(c, 3);
    ConfigArg given = to_config(c, 4);
    validate_arrays({&highs, &lows, &closes, &volumes});
    // Only a period of 0 given by key is refused; one given by position computes (0.0 throughout).
    auto config = read_config_arg<volume::mfi::MFIConfig>(std::move(given), {"period"});
    return f64_filled(highs.size(), [&](double* out) {
        written(volume::mfi::mfi_into(highs, lows, closes, volumes, config, out));
    });
}

PyObject* py_force_index(Call& c) {
    SeriesArg closes = to_series(c, 0), volumes = to_series(c, 1);
    ConfigArg given = to_config(c, 2);
    validate_arrays({&closes, &volumes});
    auto config = read_config_arg<volume::force_index::FIConfig>(std::move(given), {"period"});
    refuse_zero_fields(config, {"period"});  // a 0 given by position: the average has no period
    return f64_filled(closes.size(), [&](double* out) {
        written(volume::force_index::force_index_into(closes, volumes, config, out));
    });
}

PyObject* py_ease_of_movement(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), volumes = to_series(c, 2);
    const std::uint32_t period = u32_or(c, 3, 14);
    validate_arrays({&highs, &lows, &volumes});
    if (period == 0) err("period must be greater than zero");
    return f64_filled(highs.size(), [&](double* out) {
        written(volume::ease_of_movement::ease_of_movement_into(highs, lows, volumes, period, out));
    });
}

}  // namespace hexlorin::indicators
