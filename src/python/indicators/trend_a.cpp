// Python functions of the trend averages: ALMA, HMA, KAMA, linear regression, the chained
// averages, the mass index, VWMA and the absolute price oscillator. Each takes array-likes and
// optional integer periods or a configuration record; the library applies the defaults and the
// period and finiteness checks.
#include "python/indicators/trend_a.h"

#include <type_traits>

#include "indicators/trend/absolute_price_oscillator.h"
#include "indicators/trend/alma.h"
#include "indicators/trend/chained_averages.h"
#include "indicators/trend/hma.h"
#include "indicators/trend/kama.h"
#include "indicators/trend/linreg.h"
#include "indicators/trend/vwma.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/validation.h"

namespace hexlorin::indicators {
namespace {

namespace trend = indicators_core::trend;
using indicators_core::View;

// The result array of indicator(values, args...): a buffer kernel (one more argument, the
// output) fills NumPy's own array; a series form hands its buffer over.
template <class Indicator, class... Args>
PyObject* result_of(Indicator indicator, View values, const Args&... args) {
    if constexpr (std::is_invocable_v<Indicator, View, const Args&..., double*>)
        return f64_filled(values.size(), [&](double* out) { return indicator(values, args..., out); });
    else
        return f64_out(result_or_err(indicator(values, args...)));
}

// (values, period=None): the empty check is the module's, everything else the library's.
template <class Indicator>
PyObject* values_and_period(Call& c, Indicator indicator) {
    SeriesArg values = to_series(c, 0);
    const std::optional<std::uint32_t> period = to_u32(c, 1);
    require_non_empty(values);
    return result_of(indicator, values, period);
}

// (values, config=None): the configuration is converted with the arguments, read after the
// empty check, and handed on absent when it was None.
template <class Config, class Indicator>
PyObject* values_and_config(Call& c, Indicator indicator) {
    SeriesArg values = to_series(c, 0);
    ConfigArg config = to_config(c, 1);
    require_non_empty(values);
    const std::optional<Config> record = read_config_arg<Config>(std::move(config));
    return result_of(indicator, values, record);
}

}  // namespace

PyObject* py_alma(Call& c) { return values_and_config<trend::alma::ALMAConfig>(c, trend::alma::alma); }
PyObject* py_kama(Call& c) { return values_and_config<trend::kama::KAMAConfig>(c, trend::kama::kama_into); }
PyObject* py_linreg(Call& c) { return values_and_config<trend::linreg::LinRegConfig>(c, trend::linreg::linreg_into); }

PyObject* py_hma(Call& c) { return values_and_period(c, trend::hma::hma); }
PyObject* py_dema(Call& c) { return values_and_period(c, trend::dema::dema_into); }
PyObject* py_tema(Call& c) { return values_and_period(c, trend::tema::tema_into); }
PyObject* py_tma(Call& c) { return values_and_period(c, trend::tma::tma_into); }
PyObject* py_trix(Call& c) { return values_and_period(c, trend::trix::trix_into); }

PyObject* py_mass_index(Call& c) {
    SeriesArg highs = to_series(c, 0);
    SeriesArg lows = to_series(c, 1);
    const std::optional<std::uint32_t> ema_period = to_u32(c, 2);
    const std::optional<std::uint32_t> mi_period = to_u32(c, 3);
    validate_arrays({&highs, &lows});
    return f64_out(result_or_err(trend::mass_index::mass_index(highs, lows, ema_period, mi_period)));
}

PyObject* py_vwma(Call& c) {
    SeriesArg closes = to_series(c, 0);
    SeriesArg volumes = to_series(c, 1);
    const std::optional<std::uint32_t> period = to_u32(c, 2);
    validate_arrays({&closes, &volumes});
    return f64_filled(closes.size(), [&](double* out) { return trend::vwma::vwma_into(closes, volumes, period, out); });
}

PyObject* py_absolute_price_oscillator(Call& c) {
    SeriesArg closes = to_series(c, 0);
    const std::optional<std::uint32_t> fast = to_u32(c, 1);
    const std::optional<std::uint32_t> slow = to_u32(c, 2);
    require_non_empty(closes);
    return f64_filled(closes.size(), [&](double* out) {
        return trend::absolute_price_oscillator::absolute_price_oscillator_into(closes, fast, slow, out);
    });
}

}  // namespace hexlorin::indicators
