#include "indicators/momentum/awesome_oscillator.h"

#include <string>

#include "indicators/internal/clones.h"

namespace indicators_core::momentum::awesome_oscillator {
namespace {

HEXLORIN_CLONES void medians_of(const double* highs, const double* lows, std::size_t n, double* out) {
    for (std::size_t i = 0; i < n; ++i) out[i] = (highs[i] + lows[i]) * 0.5;
}

// fast - slow in place of fast; a NaN on either side gives NaN.
HEXLORIN_CLONES void subtract(double* fast, const double* slow, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) fast[i] = fast[i] - slow[i];
}

}  // namespace

error::Result<void> awesome_oscillator_into(View highs, View lows, const std::optional<AwesomeOscillatorConfig>& config,
                                            double* out) {
    using error::IndicatorError;
    const std::size_t f = config ? config->fastPeriod.value_or(5) : 5;
    const std::size_t s = config ? config->slowPeriod.value_or(34) : 34;
    if (f == 0 || s == 0) return std::unexpected(IndicatorError::invalid_period(0));
    const std::size_t n = highs.size();
    if (lows.size() != n)
        return std::unexpected(IndicatorError::length_mismatch("Array at index 1 has length " +
                                                               std::to_string(lows.size()) + ", expected " +
                                                               std::to_string(n)));

    Series median(n), slow(n);
    medians_of(highs.data(), lows.data(), n, median.data());
    internal::sma::sma_into(median, f, out);
    internal::sma::sma_into(median, s, slow.data());
    subtract(out, slow.data(), n);
    return {};
}

error::SeriesResult awesome_oscillator(View highs, View lows, const std::optional<AwesomeOscillatorConfig>& config) {
    return error::series_filled(highs.size(),
                                [&](double* out) { return awesome_oscillator_into(highs, lows, config, out); });
}

}  // namespace indicators_core::momentum::awesome_oscillator
