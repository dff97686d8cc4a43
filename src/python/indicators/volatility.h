#pragma once
// Python functions of the volatility indicators.
#include "python/function.h"

namespace hexlorin::indicators {

// The band indicators: Bollinger bands and their width, acceleration bands, Keltner and Donchian
// channels, chandelier exit and the TTM squeeze. Each body serves the full name and its alias.
PyObject* py_acceleration_bands(Call& c);
PyObject* py_bollinger_bands(Call& c);
PyObject* py_bollinger_bands_width(Call& c);
PyObject* py_chandelier_exit(Call& c);
PyObject* py_donchian_channel(Call& c);
PyObject* py_keltner_channel(Call& c);
PyObject* py_ttm_squeeze(Call& c);

// The true range, the average true range, the maximum drawdown and the ulcer index.
PyObject* py_true_range(Call& c);  // the body of both `true_range` and `tr`
// The body of both `average_true_range` and `atr`.
PyObject* py_average_true_range(Call& c);
PyObject* py_max_drawdown(Call& c);
PyObject* py_ulcer_index(Call& c);

// The dispersion measures, the annualized volatility and the projection oscillator. Each alias
// shares the body of its full name.
PyObject* py_annualized_volatility(Call& c);
PyObject* py_mean_absolute_deviation(Call& c);
PyObject* py_moving_standard_deviation(Call& c);
PyObject* py_projection_oscillator(Call& c);
PyObject* py_variance(Call& c);
PyObject* py_z_score(Call& c);

// The Oskren ribbons and the Oskren width percentile.
PyObject* py_oskren_ribbons(Call& c);
// The body of both `oskren_width_percentile` and `owp` (whose `config` is required).
PyObject* py_oskren_width_percentile(Call& c);

}  // namespace hexlorin::indicators
