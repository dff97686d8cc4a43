// Python functions of the volume indicators, in three groups: the accumulation/distribution line
// and Chaikin money flow, the volume flows and indexes, and the volume surge, VWAP and volume
// profile.
#include "python/indicators/volume.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "indicators/volume/accumulation_distribution.h"
#include "indicators/volume/chaikin_money_flow.h"
#include "indicators/volume/ease_of_movement.h"
#include "indicators/volume/force_index.h"
#include "indicators/volume/money_flow_index.h"
#include "indicators/volume/negative_volume_index.h"
#include "indicators/volume/on_balance_volume.h"
#include "indicators/volume/volume_price_trend.h"
#include "indicators/volume/volume_profile.h"
#include "indicators/volume/volume_surge.h"
#include "indicators/volume/vwap.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/to_py.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace volume = indicators_core::volume;

// ---- accumulation/distribution and Chaikin money flow ----
// Python functions of the accumulation/distribution line and Chaikin money flow.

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

// ---- volume flows and indexes ----
// Python functions of the volume indicators: on-balance volume, volume-price trend, negative
// volume index, money flow index, force index and ease of movement. Each name and its alias
// share one body.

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
    return f64_filled(highs.size(),
                      [&](double* out) { written(volume::mfi::mfi_into(highs, lows, closes, volumes, config, out)); });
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

// ---- volume surge, VWAP and volume profile ----
// Python functions of the volume surge flags, the two VWAP forms and the volume profile.

// The one array is tested for emptiness itself, before the configuration is looked at; the
// flags come back as a boolean array.
PyObject* py_volume_surge(Call& c) {
    SeriesArg volumes = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(volumes);
    auto config = read_config_arg<volume::volume_surge::VolumeSurgeConfig>(std::move(given), {"period"});
    return bool_out(volume::volume_surge::volume_surge(volumes, config));
}

PyObject* py_vwap(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2), volumes = to_series(c, 3);
    ConfigArg given = to_config(c, 4);
    validate_arrays({&highs, &lows, &closes, &volumes});
    auto config = read_config_arg<volume::vwap::VWAPConfig>(std::move(given));
    return f64_out(volume::vwap::vwap(highs, lows, closes, volumes, std::move(config)));
}

PyObject* py_anchored_vwap(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2), volumes = to_series(c, 3);
    const std::uint32_t anchor = to_u32(c, 4).value_or(0);
    validate_arrays({&highs, &lows, &closes, &volumes});
    return f64_filled(highs.size(), [&](double* out) {
        volume::vwap::anchored_vwap_into(highs, lows, closes, volumes, anchor, out);
    });
}

PyObject* py_volume_profile(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), volumes = to_series(c, 2);
    const std::uint32_t bins = to_u32(c, 3).value_or(50);
    validate_arrays({&highs, &lows, &volumes});
    if (bins == 0) err("bins must be greater than zero");
    return to_py(volume::volume_profile::volume_profile(highs, lows, volumes, bins));
}

}  // namespace hexlorin::indicators
