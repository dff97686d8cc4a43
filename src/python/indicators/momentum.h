#pragma once
// Python functions of the momentum indicators.
#include "python/function.h"

namespace hexlorin::indicators {

// MACD, the percentage price and volume oscillators, the RSI and the Oskren momentum oscillator.
PyObject* py_macd(Call& c);
PyObject* py_percentage_price_oscillator(Call& c);
// The body of both `percentage_volume_oscillator` and `pvo`.
PyObject* py_percentage_volume_oscillator(Call& c);
PyObject* py_rsi(Call& c);
// The body of both `oskren_momentum_oscillator` and `omo` (whose `config` is required).
PyObject* py_oskren_momentum_oscillator(Call& c);

// The awesome and Chaikin oscillators.
PyObject* py_awesome_oscillator(Call& c);
// The body of both `chaikin_oscillator` and `cmo`.
PyObject* py_chaikin_oscillator(Call& c);

// The stochastic oscillator, Williams %R, the ultimate oscillator, the price rate of change, the
// momentum index and Qstick.
PyObject* py_momentum_index(Call& c);
PyObject* py_price_rate_of_change(Call& c);
PyObject* py_qstick(Call& c);
PyObject* py_stochastic_oscillator(Call& c);
// The body of both `ultimate_oscillator` and `uo`.
PyObject* py_ultimate_oscillator(Call& c);
PyObject* py_williams_r(Call& c);

// The Ichimoku cloud, the Know Sure Thing and Larsson.
PyObject* py_ichimoku_cloud(Call& c);  // the body of both `ichimoku_cloud` and `ichimoku`
PyObject* py_kst(Call& c);
PyObject* py_larsson(Call& c);

}  // namespace hexlorin::indicators
