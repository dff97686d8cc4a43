// Python functions over the series primitives: one array-like and one period each.
#include "python/indicators/primitive_functions.h"

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "python/convert.h"

namespace hexlorin::indicators {
namespace {

using indicators_core::View;
// A primitive that writes its n results into the buffer given: the result array's own memory.
using Primitive = void (*)(View, std::size_t, double*);

PyObject* computed(const SeriesArg& values, std::uint32_t period, Primitive primitive) {
    return f64_filled(values.size(), [&](double* out) { primitive(values, period, out); });
}

// Module checks: empty series, then "period must be greater than zero"; NaN reaches the
// primitive.
PyObject* with_module_checks(Call& c, std::uint32_t default_period, Primitive primitive) {
    SeriesArg values = to_series(c, 0);
    const std::uint32_t period = u32_or(c, 1, default_period);
    require_non_empty(values);
    if (period == 0) err("period must be greater than zero");
    return computed(values, period, primitive);
}

// Library checks: empty series, the library's zero-period text, then the non-finite scan.
PyObject* with_library_checks(Call& c, std::uint32_t default_period, Primitive primitive) {
    SeriesArg values = to_series(c, 0);
    const std::uint32_t period = u32_or(c, 1, default_period);
    require_non_empty(values);
    if (period == 0) err(indicators_core::error::IndicatorError::invalid_period(0).message());
    require_finite(values);
    return computed(values, period, primitive);
}

}  // namespace

namespace prim = indicators_core;

PyObject* py_ema(Call& c) { return with_module_checks(c, 12, prim::internal::ema::ema_into); }
PyObject* py_sma(Call& c) { return with_module_checks(c, 2, prim::internal::sma::sma_into); }
PyObject* py_rma(Call& c) { return with_module_checks(c, 4, prim::trend::rma::rma_into); }
PyObject* py_moving_sum(Call& c) { return with_module_checks(c, 4, prim::internal::moving_sum::moving_sum_into); }
PyObject* py_moving_max(Call& c) { return with_module_checks(c, 4, prim::trend::moving_max::moving_max_into); }
PyObject* py_moving_min(Call& c) { return with_module_checks(c, 4, prim::trend::moving_min::moving_min_into); }
PyObject* py_rolling_moving_average(Call& c) { return with_library_checks(c, 4, prim::trend::rma::rma_into); }
PyObject* py_smoothed_moving_average(Call& c) { return with_library_checks(c, 14, prim::internal::smma::smma_into); }
PyObject* py_wma(Call& c) { return with_library_checks(c, 14, prim::trend::wma::wma_into); }
PyObject* py_kaufman_efficiency_ratio(Call& c) {
    return with_library_checks(c, 10, prim::trend::kaufman_efficiency_ratio::er_into);
}

}  // namespace hexlorin::indicators
