// Python functions of the true range, the average true range, the maximum drawdown and the
// ulcer index.
#include "python/indicators/volatility_b.h"

#include <cstdint>
#include <utility>

#include "indicators/volatility/average_true_range.h"
#include "indicators/volatility/max_drawdown.h"
#include "indicators/volatility/true_range.h"
#include "indicators/volatility/ulcer_index.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/to_py.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace volatility = indicators_core::volatility;

PyObject* py_true_range(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    validate_arrays({&highs, &lows, &closes});
    // The dict to_py gives for TrueRangeResult, its series written in place: the kernel says
    // whether a range overflowed, so finite results skip the pass that makes infinities NaN.
    auto [array, data] = new_f64_array(highs.size());
    Ref line(array);
    const bool finite = result_or_err(volatility::true_range::tr_into(highs, lows, closes, data));
    if (!finite) to_py_detail::finite_or_nan(data, highs.size());
    Ref dict = Ref::check(PyDict_New());
    static constexpr auto table = json::detail::table_of<volatility::true_range::TrueRangeResult>();
    to_py_detail::set_item(dict.get(), table.fields[0].key, line.release());
    return dict.release();
}

PyObject* py_average_true_range(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    ConfigArg given = to_config(c, 3);
    validate_arrays({&highs, &lows, &closes});
    auto config = read_config_arg<volatility::average_true_range::ATRConfig>(std::move(given));
    return to_py_filled<volatility::average_true_range::ATRResult>(highs.size(), [&](const auto& out) {
        return volatility::average_true_range::atr_into(highs, lows, closes, config, out[0], out[1]);
    });
}

// `period` is required and None refused (the integer conversion's TypeError); no emptiness
// check: empty values give an empty array.
PyObject* py_max_drawdown(Call& c) {
    SeriesArg values = to_series(c, 0);
    const std::uint32_t period = with_note(c, 1, [&] { return u32_from_object(c.arg(1)); });
    return f64_filled(values.size(), [&](double* out) {
        return volatility::max_drawdown::max_drawdown_into(values, period, out);
    });
}

// No emptiness check of the convention: the library's own "Closings array cannot be empty"
// applies.
PyObject* py_ulcer_index(Call& c) {
    SeriesArg values = to_series(c, 0);
    const std::uint32_t period = u32_or(c, 1, 14);
    return f64_filled(values.size(), [&](double* out) {
        return volatility::ulcer_index::ulcer_index_into(values, period, out);
    });
}

}  // namespace hexlorin::indicators
