/*
 * Computes the awesome oscillator in one pass over highs and lows. Each bar's median price enters
 * two running sums, one per period, and each output is the fast mean minus the slow mean. The
 * series form wraps the buffer form through error::series_filled with highs.size() values. The
 * buffer form checks the periods and the lengths before it writes anything.
 */
#include "indicators/momentum/awesome_oscillator.h"

#include <string>

#include <limits>

#include "indicators/internal/stages.h"

namespace indicators_core::momentum::awesome_oscillator {

error::Result<void> awesome_oscillator_into(View highs, View lows, const std::optional<AwesomeOscillatorConfig>& config,
                                            double* out) {
    using error::IndicatorError;
    const std::size_t f = config ? config->fastPeriod.value_or(5) : 5;
    const std::size_t s = config ? config->slowPeriod.value_or(34) : 34;
    // The error carries 0, whichever of the two periods it was.
    if (f == 0 || s == 0) return std::unexpected(IndicatorError::invalid_period(0));
    const std::size_t n = highs.size();
    if (lows.size() != n)
        return std::unexpected(IndicatorError::length_mismatch(
            "Array at index 1 has length " + std::to_string(lows.size()) + ", expected " + std::to_string(n)));

    // The two simple averages of the median price side by side in one pass, each with its own
    // running sum (the median is taken again for the leaving value, the same value).
    const double* h = highs.data();
    const double* l = lows.data();
    auto median = [h, l](std::size_t i) { return (h[i] + l[i]) * 0.5; };
    internal::stages::RunningSum fast, slow;
    const double fd = static_cast<double>(f), sd = static_cast<double>(s);
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 0; i < n; ++i) {
        const double m = median(i);
        fast.enter(m);
        // With f = 5, median(0) leaves at i = 5, so the window holds positions 1 to 5.
        if (i >= f) fast.leave(median(i - f));
        slow.enter(m);
        if (i >= s) slow.leave(median(i - s));
        // A mean exists only once its window is full (from i = 4 for f = 5) and its nans count is
        // 0. Otherwise it is NaN, and so is the difference.
        const double fast_mean = i + 1 >= f && fast.nans == 0 ? fast.sum / fd : NaN;
        const double slow_mean = i + 1 >= s && slow.nans == 0 ? slow.sum / sd : NaN;
        out[i] = fast_mean - slow_mean;
    }
    return {};
}

error::SeriesResult awesome_oscillator(View highs, View lows, const std::optional<AwesomeOscillatorConfig>& config) {
    return error::series_filled(highs.size(),
                                [&](double* out) { return awesome_oscillator_into(highs, lows, config, out); });
}

}  // namespace indicators_core::momentum::awesome_oscillator
