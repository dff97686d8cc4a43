// Python functions of the statistical indicators: cointegration, correlation, percent rank,
// percentiles and value-when.
#include "python/indicators/shared.h"

#include "indicators/shared/cointegration.h"
#include "indicators/shared/correlation.h"
#include "indicators/shared/percent_rank.h"
#include "indicators/shared/percentile.h"
#include "indicators/shared/value_when.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace shared = indicators_core::shared;

namespace {

// (values1, values2, config=None): two validated series and the record; the library refuses a
// zero window itself.
template <class Config, class Compute>
PyObject* pair_statistic(Call& c, Compute compute) {
    SeriesArg values1 = to_series(c, 0), values2 = to_series(c, 1);
    ConfigArg given = to_config(c, 2);
    // Both series and the raw config are converted before this check, so a type error in any
    // argument comes ahead of an array problem. The record's fields are read only afterwards.
    validate_arrays({&values1, &values2});
    auto config = read_config_arg<Config>(std::move(given));
    return f64_out(result_or_err(compute(values1, values2, config)));
}

}  // namespace

PyObject* py_cointegration(Call& c) {
    // Config is named explicitly because no argument lets the template deduce it, while Compute is
    // deduced from the library function passed in.
    return pair_statistic<shared::cointegration::CointegrationConfig>(c, shared::cointegration::cointegration);
}

PyObject* py_correlation(Call& c) {
    return pair_statistic<shared::correlation::CorrelationConfig>(c, shared::correlation::correlation);
}

namespace {

// (values, config=None): the one series refused when empty, then the record read.
template <class Config, class Compute>
PyObject* window_statistic(Call& c, Compute compute) {
    SeriesArg values = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    // Only an empty series is refused here; unlike the primitive functions, no non-finite scan is
    // made before the record is read.
    require_non_empty(values);
    auto config = read_config_arg<Config>(std::move(given));
    return f64_out(result_or_err(compute(values, config)));
}

}  // namespace

PyObject* py_percent_rank(Call& c) {
    return window_statistic<shared::percent_rank::PercentRankConfig>(c, shared::percent_rank::percent_rank);
}

PyObject* py_percentile_linear_interpolation(Call& c) {
    // The two percentile functions share every step and differ only in the record type and the
    // library function.
    return window_statistic<shared::percentile::PercentileLinearInterpolationConfig>(
        c, shared::percentile::percentile_linear_interpolation);
}

PyObject* py_percentile_nearest_rank(Call& c) {
    return window_statistic<shared::percentile::PercentileNearestRankConfig>(
        c, shared::percentile::percentile_nearest_rank);
}

PyObject* py_value_when(Call& c) {
    SeriesArg condition = to_series(c, 0), source = to_series(c, 1);
    ConfigArg given = to_config(c, 2);
    validate_arrays({&condition, &source});
    auto config = read_config_arg<shared::value_when::ValueWhenConfig>(std::move(given));
    // Unlike the other functions here, value_when's result goes straight to f64_out without
    // result_or_err.
    return f64_out(shared::value_when::value_when(condition, source, config));
}

}  // namespace hexlorin::indicators
