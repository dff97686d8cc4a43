// Python functions of MACD, the percentage price and volume oscillators, the RSI and the Oskren
// momentum oscillator.
#include "python/indicators/momentum_a.h"

#include "indicators/momentum/macd.h"
#include "indicators/momentum/oskren_momentum_oscillator.h"
#include "indicators/momentum/percentage_price_oscillator.h"
#include "indicators/momentum/percentage_volume_oscillator.h"
#include "indicators/momentum/rsi.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/to_py.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace momentum = indicators_core::momentum;

namespace {

// The zero checks: the names a configuration object may not set to 0, in the order checked.
// The volume oscillator cannot compute with a period of 0, so a 0 given by position is refused
// after reading with the same names, in declared field order.
const ZeroChecked kVolumeOscillatorPeriods = {"fast_period", "slow_period", "signal_period"};
// The RSI passes this name only to read_config_arg. No refuse_zero_fields follows, so a period of
// 0 given by position reaches rsi_into unchecked here.
const ZeroChecked kRsiPeriod = {"period"};

}  // namespace

// The configuration argument is converted first, then the series is checked for emptiness, and
// only then are the configuration's fields read. An empty series is therefore refused before any
// error in those fields is seen.
PyObject* py_macd(Call& c) {
    SeriesArg closes = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(closes);
    auto config = read_config_arg<momentum::macd::MACDConfig>(std::move(given));
    // to_py_filled is given the result type and the series length. The lambda writes the three
    // outputs through out[0], out[1] and out[2] and returns the library's own result.
    return to_py_filled<momentum::macd::MACDResult>(closes.size(), [&](const auto& out) {
        return momentum::macd::macd_into(closes, config, out[0], out[1], out[2]);
    });
}

PyObject* py_percentage_price_oscillator(Call& c) {
    namespace ppo = momentum::percentage_price_oscillator;
    SeriesArg prices = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(prices);
    auto config = read_config_arg<ppo::PercentagePriceOscillatorConfig>(std::move(given));
    return to_py_filled<ppo::PercentagePriceOscillatorResult>(prices.size(), [&](const auto& out) {
        return ppo::percentage_price_oscillator_into(prices, config, out[0], out[1], out[2]);
    });
}

// The same name list serves twice: read_config_arg checks a configuration object before reading,
// and refuse_zero_fields checks the config that was read. Both run before any output array is
// made.
PyObject* py_percentage_volume_oscillator(Call& c) {
    namespace pvo = momentum::percentage_volume_oscillator;
    SeriesArg volumes = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(volumes);
    auto config = read_config_arg<pvo::PercentageVolumeOscillatorConfig>(std::move(given), kVolumeOscillatorPeriods);
    refuse_zero_fields(config, kVolumeOscillatorPeriods);
    return to_py_filled<pvo::PercentageVolumeOscillatorResult>(volumes.size(), [&](const auto& out) {
        // The library's return value is converted explicitly to Result<Written>, the type this
        // lambda hands back to to_py_filled.
        return indicators_core::error::Result<indicators_core::error::Written>(
            pvo::percentage_volume_oscillator_into(volumes, config, out[0], out[1], out[2]));
    });
}

PyObject* py_rsi(Call& c) {
    SeriesArg closings = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(closings);
    auto config = read_config_arg<momentum::rsi::RSIConfig>(std::move(given), kRsiPeriod);
    // This lambda returns nothing, so f64_filled receives no result from rsi_into. With no
    // configuration the period is nullopt, which leaves the default to the library.
    return f64_filled(closings.size(), [&](double* out) {
        momentum::rsi::rsi_into(closings, config ? config->period : std::nullopt, out);
    });
}

// The three series are validated together, and highs.size() is the length of every output. No zero
// names are passed, so a zero period is left to the library.
PyObject* py_oskren_momentum_oscillator(Call& c) {
    namespace omo = momentum::oskren_momentum_oscillator;
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    ConfigArg given = to_config(c, 3);
    validate_arrays({&highs, &lows, &closes});
    auto config = read_config_arg<omo::OskrenMomentumOscillatorConfig>(std::move(given));
    return to_py_filled<omo::OskrenMomentumOscillatorResult>(highs.size(), [&](const auto& out) {
        // The five output pointers are passed as one braced group, in the order of out.
        return omo::oskren_momentum_oscillator_into(highs, lows, closes, config,
                                                    {out[0], out[1], out[2], out[3], out[4]});
    });
}

}  // namespace hexlorin::indicators
