// Python functions of the chart-pattern helpers: peaks, troughs, the least-squares line and
// the zig-zag filter. They check no lengths: an empty series gives an empty result.
#include "python/indicators/patterns_a.h"

#include <limits>

#include "indicators/patterns/helpers.h"
#include "python/convert.h"

namespace hexlorin::indicators {

namespace helpers = indicators_core::patterns::helpers;

namespace {

// Pivot indexes come back as uint32 values: a longer series is refused rather than truncated.
PyObject* pivot_indices(Call& c, helpers::Indices (*search)(indicators_core::View, std::uint32_t)) {
    SeriesArg values = to_series(c, 0);
    const std::uint32_t lookaround = u32_arg(c, 1);
    if (values.size() > std::numeric_limits<std::uint32_t>::max())
        err(std::string(values.name) + " must have fewer than 4294967296 elements");
    const helpers::Indices found = search(values, lookaround);
    return u32_out_owned(std::vector<std::uint32_t>(found.begin(), found.end()));
}

}  // namespace

PyObject* py_find_peaks(Call& c) { return pivot_indices(c, helpers::find_peaks_internal); }
PyObject* py_find_troughs(Call& c) { return pivot_indices(c, helpers::find_troughs_internal); }

PyObject* py_linear_regression(Call& c) {
    SeriesArg points = to_series(c, 0);
    const helpers::Line line = helpers::linear_regression_internal(points);
    return f64_out(std::vector<double>(line.begin(), line.end()));
}

PyObject* py_zig_zag_filter(Call& c) {
    SeriesArg values = to_series(c, 0);
    const double deviation = f64_arg(c, 1);
    return f64_out(helpers::zig_zag_filter_internal(values, deviation));
}

}  // namespace hexlorin::indicators
