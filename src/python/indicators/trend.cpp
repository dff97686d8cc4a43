// Python functions of the trend indicators, in two groups: the averages and the indicators built
// on them, then the indicators over bars.
#include "python/indicators/trend.h"

#include <type_traits>

#include "indicators/trend/absolute_price_oscillator.h"
#include "indicators/trend/adx.h"
#include "indicators/trend/alma.h"
#include "indicators/trend/aroon.h"
#include "indicators/trend/balance_of_power.h"
#include "indicators/trend/cci.h"
#include "indicators/trend/chained_averages.h"
#include "indicators/trend/chande_forecast.h"
#include "indicators/trend/hma.h"
#include "indicators/trend/kama.h"
#include "indicators/trend/linreg.h"
#include "indicators/trend/market_trend.h"
#include "indicators/trend/parabolic_sar.h"
#include "indicators/trend/pivots.h"
#include "indicators/trend/random_index.h"
#include "indicators/trend/since.h"
#include "indicators/trend/super_trend.h"
#include "indicators/trend/typical_price.h"
#include "indicators/trend/vortex.h"
#include "indicators/trend/vwma.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/records.h"
#include "python/to_py.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace trend = indicators_core::trend;

// ---- averages ----
// Python functions of the trend averages: ALMA, HMA, KAMA, linear regression, the chained
// averages, the mass index, VWMA and the absolute price oscillator. Each takes array-likes and
// optional integer periods or a configuration record; the library applies the defaults and the
// period and finiteness checks.

namespace {

using indicators_core::View;

// The result array of indicator(values, args...): a buffer kernel (one more argument, the
// output) fills NumPy's own array; a series form hands its buffer over.
template <class Indicator, class... Args>
PyObject* result_of(Indicator indicator, View values, const Args&... args) {
    if constexpr (std::is_invocable_v<Indicator, View, const Args&..., double*>)
        return f64_filled(values.size(), [&](double* out) { return indicator(values, args..., out); });
    else return f64_out(result_or_err(indicator(values, args...)));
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

// ---- indicators over bars ----
// Python functions of the trend indicators ADX, Aroon, CCI, balance of power, typical price,
// Chande forecast, vortex, parabolic SAR, SuperTrend, pivots, random index, bars-since and
// market-trend classification.

namespace {

// (highs, lows, closings, config=None): three series, validated, and the record read from
// the configuration; no range check here, the library refuses a period of 0.
template <class Config>
struct ThreeSeriesWithConfig {
    SeriesArg highs, lows, closes;
    std::optional<Config> config;

    explicit ThreeSeriesWithConfig(Call& c) : highs(to_series(c, 0)), lows(to_series(c, 1)), closes(to_series(c, 2)) {
        ConfigArg given = to_config(c, 3);
        validate_arrays({&highs, &lows, &closes});
        config = read_config_arg<Config>(std::move(given));
    }
};

}  // namespace

PyObject* py_adx(Call& c) {
    ThreeSeriesWithConfig<trend::adx::ADXConfig> a(c);
    return to_py_filled<trend::adx::ADXResult>(a.highs.size(), [&](const auto& out) {
        return trend::adx::adx_into(a.highs, a.lows, a.closes, a.config, out[0], out[1], out[2]);
    });
}

PyObject* py_aroon(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1);
    ConfigArg given = to_config(c, 2);
    validate_arrays({&highs, &lows});
    auto config = read_config_arg<trend::aroon::AroonConfig>(std::move(given));
    return to_py_filled<trend::aroon::AroonResult>(
        highs.size(), [&](const auto& out) { return trend::aroon::aroon_into(highs, lows, config, out[0], out[1]); });
}

PyObject* py_cci(Call& c) {
    ThreeSeriesWithConfig<trend::cci::CCIConfig> a(c);
    return f64_out(result_or_err(trend::cci::cci(a.highs, a.lows, a.closes, a.config)));
}

PyObject* py_parabolic_sar(Call& c) {
    ThreeSeriesWithConfig<trend::parabolic_sar::PSARConfig> a(c);
    return to_py_filled<trend::parabolic_sar::PSARResult>(a.highs.size(), [&](const auto& out) {
        return trend::parabolic_sar::parabolic_sar_into(a.highs, a.lows, a.closes, a.config, out[0], out[1]);
    });
}

PyObject* py_balance_of_power(Call& c) {
    SeriesArg opens = to_series(c, 0), highs = to_series(c, 1), lows = to_series(c, 2), closes = to_series(c, 3);
    validate_arrays({&opens, &highs, &lows, &closes});
    return f64_filled(opens.size(), [&](double* out) {
        return trend::balance_of_power::balance_of_power_into(opens, highs, lows, closes, out);
    });
}

PyObject* py_typical_price(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    validate_arrays({&highs, &lows, &closes});
    return f64_filled(highs.size(),
                      [&](double* out) { return trend::typical_price::typical_price_into(highs, lows, closes, out); });
}

// No emptiness check of the convention: the library's own "Array cannot be empty" applies.
PyObject* py_chande_forecast_oscillator(Call& c) {
    SeriesArg values = to_series(c, 0);
    return f64_out(result_or_err(trend::chande_forecast::chande_forecast_oscillator(values)));
}

PyObject* py_vortex(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    const std::optional<std::uint32_t> period = to_u32(c, 3);
    validate_arrays({&highs, &lows, &closes});
    return to_py(result_or_err(trend::vortex::vortex(highs, lows, closes, period)));
}

PyObject* py_super_trend(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    const std::optional<std::uint32_t> period = to_u32(c, 3);
    const std::optional<double> multiplier = to_f64(c, 4);
    validate_arrays({&highs, &lows, &closes});
    return to_py(result_or_err(trend::super_trend::super_trend(highs, lows, closes, period, multiplier)));
}

PyObject* py_random_index(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    const auto r_period = to_u32(c, 3), k_period = to_u32(c, 4), d_period = to_u32(c, 5);
    validate_arrays({&highs, &lows, &closes});
    return to_py(result_or_err(trend::random_index::random_index(highs, lows, closes, r_period, k_period, d_period)));
}

// (high, low, close): three required numbers, converted in that order.
template <class Levels>
PyObject* pivot_levels(Call& c, Levels (*levels)(double, double, double)) {
    const double high = f64_arg(c, 0), low = f64_arg(c, 1), close = f64_arg(c, 2);
    return to_py(levels(high, low, close));
}

PyObject* py_pivot_points(Call& c) { return pivot_levels(c, trend::pivots::pivot_points); }
PyObject* py_fibonacci_pivot_points(Call& c) { return pivot_levels(c, trend::pivots::fibonacci_pivot_points); }
PyObject* py_camarilla_pivot_points(Call& c) { return pivot_levels(c, trend::pivots::camarilla_pivot_points); }

// No check at all: an empty series gives an empty array.
PyObject* py_since(Call& c) {
    SeriesArg values = to_series(c, 0);
    return f64_out(trend::since::since(values));
}

PyObject* py_classify_market_trend(Call& c) {
    json::Array items = record_list(c, 0);
    const std::optional<std::uint32_t> trailing = to_u32(c, 1);
    auto bars = read_records_arg<indicators_core::types::Bar>(items, c.param(0));
    require_records(bars, c.param(0));
    return to_py(trend::market_trend::classify_market_trend(bars, trailing));
}

}  // namespace hexlorin::indicators
