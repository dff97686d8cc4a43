#include "indicators/volatility/dev.h"

#include <algorithm>

#include "indicators/internal/window_sums.h"

namespace indicators_core::volatility::dev {

error::Result<void> dev_into(View values, const std::optional<MeanAbsoluteDeviationConfig>& config, double* out) {
    const std::size_t p = config ? config->period.value_or(14) : 14;
    if (p == 0) return std::unexpected(error::IndicatorError::invalid_period(0));

    const std::size_t n = values.size();
    if (!internal::nan_before_first_window(out, n, p)) return {};
    // Each window's mean and deviation are summed afresh, oldest value first: a running sum
    // would leave a residue, so a window of equal values would not deviate by exactly what
    // its own sum gives. The windows are taken a cache-sized chunk at a time.
    const double pd = static_cast<double>(p);
    const std::size_t windows = n - p + 1;
    constexpr std::size_t chunk = 2048;
    double mean[chunk];
    for (std::size_t w = 0; w < windows; w += chunk) {
        const std::size_t count = std::min(chunk, windows - w);
        const double* x = values.data() + w;
        internal::window_sums::plain(x, count + p - 1, p, mean);
        for (std::size_t k = 0; k < count; ++k) mean[k] = mean[k] / pd;
        double* deviation = out + (p - 1) + w;
        internal::window_sums::abs_deviations(x, count + p - 1, p, mean, deviation);
        for (std::size_t k = 0; k < count; ++k) deviation[k] = deviation[k] / pd;
    }
    return {};
}

error::SeriesResult dev(View values, const std::optional<MeanAbsoluteDeviationConfig>& config) {
    return error::series_filled(values.size(), [&](double* out) { return dev_into(values, config, out); });
}

}  // namespace indicators_core::volatility::dev
