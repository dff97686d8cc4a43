// Python functions of the statistical indicators: value-when.
#include "python/indicators/statistics_a.h"

#include "indicators/shared/value_when.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace shared = indicators_core::shared;

// Follows the value-when function of the statistical module step for step: the config is converted
// before the arrays are validated and read after them, and the result is returned without
// result_or_err.
PyObject* py_value_when(Call& c) {
    SeriesArg condition = to_series(c, 0), source = to_series(c, 1);
    ConfigArg given = to_config(c, 2);
    validate_arrays({&condition, &source});
    auto config = read_config_arg<shared::value_when::ValueWhenConfig>(std::move(given));
    return f64_out(shared::value_when::value_when(condition, source, config));
}

}  // namespace hexlorin::indicators
