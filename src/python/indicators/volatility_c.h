#pragma once
// Python functions of the dispersion measures, the annualized volatility and the projection
// oscillator. Each alias shares the body of its full name.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_annualized_volatility(Call& c);
PyObject* py_mean_absolute_deviation(Call& c);
PyObject* py_moving_standard_deviation(Call& c);
PyObject* py_projection_oscillator(Call& c);
PyObject* py_variance(Call& c);
PyObject* py_z_score(Call& c);
}  // namespace hexlorin::indicators
