#pragma once
// Python functions of the trend indicators, in two groups: the averages and the indicators built
// on them, then the indicators over bars.
#include "python/function.h"

namespace hexlorin::indicators {

// The trend averages: ALMA, HMA, KAMA, linear regression, the chained averages (DEMA, TEMA, TMA,
// TRIX), the mass index, VWMA and the absolute price oscillator.
PyObject* py_absolute_price_oscillator(Call& c);
PyObject* py_alma(Call& c);
PyObject* py_dema(Call& c);
PyObject* py_hma(Call& c);
PyObject* py_kama(Call& c);
PyObject* py_linreg(Call& c);
PyObject* py_mass_index(Call& c);
PyObject* py_tema(Call& c);
PyObject* py_tma(Call& c);
PyObject* py_trix(Call& c);
PyObject* py_vwma(Call& c);

// The indicators over bars: ADX, Aroon, CCI, balance of power, typical price, Chande forecast,
// vortex, parabolic SAR, SuperTrend, pivots, random index, bars-since and market-trend
// classification.
PyObject* py_adx(Call& c);
PyObject* py_aroon(Call& c);
PyObject* py_balance_of_power(Call& c);
PyObject* py_cci(Call& c);
PyObject* py_chande_forecast_oscillator(Call& c);
PyObject* py_parabolic_sar(Call& c);
PyObject* py_pivot_points(Call& c);
PyObject* py_fibonacci_pivot_points(Call& c);
PyObject* py_camarilla_pivot_points(Call& c);
PyObject* py_random_index(Call& c);
PyObject* py_since(Call& c);
PyObject* py_super_trend(Call& c);
PyObject* py_classify_market_trend(Call& c);
PyObject* py_typical_price(Call& c);
PyObject* py_vortex(Call& c);

}  // namespace hexlorin::indicators
