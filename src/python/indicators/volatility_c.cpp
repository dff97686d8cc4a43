// Python functions of the dispersion measures (mean absolute deviation, moving standard
// deviation, rolling variance, z-score), the annualized volatility and the projection
// oscillator. The library applies the defaults and its own checks.
#include "python/indicators/volatility_c.h"

#include "indicators/volatility/annualized_volatility.h"
#include "indicators/volatility/dev.h"
#include "indicators/volatility/moving_standard_deviation.h"
#include "indicators/volatility/projection_oscillator.h"
#include "indicators/volatility/variance.h"
#include "indicators/volatility/z_score.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/to_py.h"
#include "python/validation.h"

namespace hexlorin::indicators {
namespace {

namespace volatility = indicators_core::volatility;
using indicators_core::View;
using indicators_core::error::Result;

// (values, config=None): the configuration is converted with the arguments, read after the
// empty check, and handed on absent when it was None; the kernel fills NumPy's own array.
template <class Config>
PyObject* values_and_config(Call& c, Result<void> (*kernel)(View, const std::optional<Config>&, double*)) {
    SeriesArg values = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(values);
    const std::optional<Config> config = read_config_arg<Config>(std::move(given));
    return f64_filled(values.size(), [&](double* out) { return kernel(values, config, out); });
}

}  // namespace

PyObject* py_mean_absolute_deviation(Call& c) { return values_and_config(c, volatility::dev::dev_into); }

PyObject* py_moving_standard_deviation(Call& c) {
    return values_and_config(c, volatility::moving_standard_deviation::mstd_into);
}

PyObject* py_variance(Call& c) { return values_and_config(c, volatility::variance::variance_into); }

PyObject* py_z_score(Call& c) { return values_and_config(c, volatility::z_score::z_score_into); }

// No empty check: an empty array gives an empty array.
PyObject* py_annualized_volatility(Call& c) {
    SeriesArg returns = to_series(c, 0);
    const std::optional<std::uint32_t> periods = to_u32(c, 1);
    return f64_filled(returns.size(), [&](double* out) {
        volatility::annualized_volatility::annualized_volatility_into(returns, periods, out);
    });
}

PyObject* py_projection_oscillator(Call& c) {
    namespace projection = volatility::projection_oscillator;
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    const std::optional<std::uint32_t> period = to_u32(c, 3);
    const std::optional<std::uint32_t> smooth = to_u32(c, 4);
    validate_arrays({&highs, &lows, &closes});
    return to_py_filled<projection::ProjectionOscillatorResult>(highs.size(), [&](const auto& out) {
        return projection::po_into(highs, lows, closes, period, smooth, out[0], out[1]);
    });
}

}  // namespace hexlorin::indicators
