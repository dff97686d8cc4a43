/*
 * Fits one least-squares line to the whole series against x = 0 ... n-1 and reports each value's
 * distance from it in percent of the value. Input is refused before any arithmetic, empty first
 * and then non-finite; one pass takes the sums, and the slope and intercept from them give the
 * forecast line.
 */
#include "indicators/trend/chande_forecast.h"

#include <cmath>

namespace indicators_core::trend::chande_forecast {

error::SeriesResult chande_forecast_oscillator(View values) {
    using error::IndicatorError;
    const std::size_t n = values.size();
    if (n == 0) return std::unexpected(IndicatorError::invalid_input("Array cannot be empty"));
    if (first_non_finite(values) != n) return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));

    double sum_y = 0.0, sum_xy = 0.0, sum_xx = 0.0, sum_x = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i);
        sum_y += values[i];
        sum_xy += values[i] * x;
        sum_xx += x * x;
        sum_x += x;
    }
    const double nd = static_cast<double>(n);
    // n·Σx² − (Σx)² is 0 only for a single value (n = 3 gives 3·5 − 9 = 6), so one value keeps
    // itself as forecast and yields 0.
    const double denominator = nd * sum_xx - sum_x * sum_x;

    Series forecast(values.begin(), values.end());  // a degenerate fit (one value) forecasts the series itself
    if (std::fabs(denominator) > 1e-10) {
        const double slope = (nd * sum_xy - sum_x * sum_y) / denominator;
        const double intercept = (sum_y - sum_x * slope) / nd;
        for (std::size_t i = 0; i < n; ++i) forecast[i] = static_cast<double>(i) * slope + intercept;
    }

    Series out(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        if (values[i] != 0.0) out[i] = ((values[i] - forecast[i]) / values[i]) * 100.0;
    return out;
}

}  // namespace indicators_core::trend::chande_forecast
