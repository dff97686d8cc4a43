// Python functions of the volume surge flags, the two VWAP forms and the volume profile.
#include "python/indicators/volume_c.h"

#include "indicators/volume/volume_profile.h"
#include "indicators/volume/volume_surge.h"
#include "indicators/volume/vwap.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/to_py.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace volume = indicators_core::volume;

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
