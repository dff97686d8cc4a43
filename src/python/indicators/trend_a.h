/*
 * Declares the Python functions of the trend averages that trend_a.cpp defines, each reading its
 * arguments from a Call.
 */
#pragma once
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_absolute_price_oscillator(Call& c);
PyObject* py_alma(Call& c);
PyObject* py_dema(Call& c);
PyObject* py_hma(Call& c);
PyObject* py_kama(Call& c);
PyObject* py_linreg(Call& c);
// Takes highs, lows, then two optional periods: the EMA period first, the mass index period
// second.
PyObject* py_mass_index(Call& c);
PyObject* py_tema(Call& c);
PyObject* py_tma(Call& c);
PyObject* py_trix(Call& c);
PyObject* py_vwma(Call& c);
}  // namespace hexlorin::indicators
