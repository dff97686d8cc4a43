#include "indicators/trend/absolute_price_oscillator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "indicators/internal/stages.h"

namespace indicators_core::trend::absolute_price_oscillator {

error::Result<void> absolute_price_oscillator_into(View values, std::optional<std::uint32_t> fast,
                                                   std::optional<std::uint32_t> slow, double* out) {
    const std::size_t f = fast.value_or(14);
    const std::size_t s = slow.value_or(30);
    if (f == 0 || s == 0) return std::unexpected(error::IndicatorError::invalid_period(0));

    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const std::size_t n = values.size();
    // Both averages are seeded with the mean of the first p values and recur from there, in
    // one pass; the two recursions are independent and overlap. A NaN first value makes both
    // averages NaN throughout (the streaming stages would start after it instead).
    if (n > 0 && std::isnan(values[0])) {
        std::fill_n(out, n, nan);
        return {};
    }
    internal::stages::EmaStage fast_ema(f), slow_ema(s);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = fast_ema.push(values[i]);
        const double b = slow_ema.push(values[i]);
        out[i] = std::isnan(b) ? nan : a - b;
    }
    return {};
}

error::SeriesResult absolute_price_oscillator(View values, std::optional<std::uint32_t> fast,
                                              std::optional<std::uint32_t> slow) {
    return error::series_filled(values.size(),
                                [&](double* out) { return absolute_price_oscillator_into(values, fast, slow, out); });
}

}  // namespace indicators_core::trend::absolute_price_oscillator
