#pragma once
// Python functions of MACD, the percentage price and volume oscillators, the RSI and the Oskren
// momentum oscillator.
#include "python/function.h"

namespace hexlorin::indicators {
PyObject* py_macd(Call& c);
PyObject* py_percentage_price_oscillator(Call& c);
// The body of both `percentage_volume_oscillator` and `pvo`.
PyObject* py_percentage_volume_oscillator(Call& c);
PyObject* py_rsi(Call& c);
// The body of both `oskren_momentum_oscillator` and `omo` (whose `config` is required).
PyObject* py_oskren_momentum_oscillator(Call& c);
}  // namespace hexlorin::indicators
