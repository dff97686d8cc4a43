// Python functions of the awesome and Chaikin oscillators.
#include "python/indicators/momentum_b.h"

#include "indicators/momentum/awesome_oscillator.h"
#include "indicators/momentum/chaikin_oscillator.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/to_py.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace awesome = indicators_core::momentum::awesome_oscillator;
namespace chaikin = indicators_core::momentum::chaikin_oscillator;

// A zero period is left to the library, which refuses it.
PyObject* py_awesome_oscillator(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1);
    ConfigArg given = to_config(c, 2);
    validate_arrays({&highs, &lows});
    auto config = read_config_arg<awesome::AwesomeOscillatorConfig>(std::move(given));
    return f64_filled(highs.size(), [&](double* out) {
        return awesome::awesome_oscillator_into(highs, lows, config, out);
    });
}

// The averages cannot run with a period of 0: a zero in a configuration object is refused
// before reading, one given by position after it.
PyObject* py_chaikin_oscillator(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2), volumes = to_series(c, 3);
    ConfigArg given = to_config(c, 4);
    validate_arrays({&highs, &lows, &closes, &volumes});
    auto config = read_config_arg<chaikin::ChaikinOscillatorConfig>(std::move(given), {"fast_period", "slow_period"});
    refuse_zero_fields(config, {"fast_period", "slow_period"});
    return to_py_filled<chaikin::ChaikinOscillatorResult>(highs.size(), [&](const auto& out) {
        chaikin::chaikin_oscillator_into(highs, lows, closes, volumes, config, out[0], out[1]);
        return indicators_core::error::Result<void>{};  // equal lengths: validated above
    });
}

}  // namespace hexlorin::indicators
