// Python functions of the volume surge flags.
#include "python/indicators/volume_c.h"

#include "indicators/volume/volume_surge.h"
#include "python/config.h"
#include "python/convert.h"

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

}  // namespace hexlorin::indicators
