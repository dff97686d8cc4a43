#include "indicators/volatility/bollinger_bands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "indicators/internal/exact_sum.h"
#include "indicators/internal/stages.h"

namespace indicators_core::volatility::bollinger_bands {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The simple moving average, kept as a running sum exactly as the shared simple average keeps
// it (entering value added, then the leaving one subtracted; a window holding NaN gives NaN).
// Beside the sum runs a bound on its rounding error: each addition errs by at most half an
// ulp of its result. Where the sum lies within twice that bound of zero, the window is added
// up exactly, and a window whose values cancel exactly gets the mean 0.0 instead of residue
// over the period. Elsewhere the sum cannot be a residue of zero and is used as it is. A
// window of one value has that value as its mean.
void window_means(View v, std::size_t p, double* out) {
    const std::size_t n = v.size();
    const double* x = v.data();
    if (p == 1) {  // the mean of one value is that value; a running sum would keep residue
        std::copy_n(x, n, out);
        return;
    }
    constexpr double half_ulp = 0x1p-53;
    const double divisor = static_cast<double>(p);
    internal::stages::RunningSum s;
    double bound = 0.0;
    auto mean_at = [&](std::size_t last) {
        if (s.nans != 0) return NaN;
        const double sum = s.sum;
        if (sum != 0.0 && std::fabs(sum) <= 2.0 * bound &&
            internal::exact_sum::sums_to_zero(x + (last + 1 - p), p))
            return 0.0;
        return sum / divisor;
    };
    for (std::size_t b = 0; b < p; ++b) {
        s.enter(x[b]);
        bound += half_ulp * std::fabs(s.sum);
        out[b] = NaN;
    }
    out[p - 1] = mean_at(p - 1);
    for (std::size_t b = p; b < n; ++b) {
        s.enter(x[b]);
        bound += half_ulp * std::fabs(s.sum);
        s.leave(x[b - p]);
        bound += half_ulp * std::fabs(s.sum);
        out[b] = mean_at(b);
    }
}

}  // namespace

void band_lines_into(View values, std::size_t p, double k, double* upper, double* middle, double* lower) {
    const std::size_t n = values.size();
    if (p == 0 || p > n) {
        std::fill_n(upper, n, NaN);
        std::fill_n(middle, n, NaN);
        std::fill_n(lower, n, NaN);
        return;
    }
    // Each window's deviation is taken afresh (Welford over the window), O(n * p).
    const Series sd = internal::moving_std::std_dev_internal(values, p);
    window_means(values, p, middle);
    for (std::size_t i = 0; i < n; ++i) {
        const double d = sd[i], m = middle[i];
        if (std::isnan(d) || std::isnan(m)) {
            upper[i] = lower[i] = NaN;
        } else {
            upper[i] = d * k + m;
            lower[i] = m - d * k;
        }
    }
}

error::Result<void> bb_into(View values, const std::optional<BBConfig>& config, double* upper, double* middle,
                            double* lower) {
    using error::IndicatorError;
    const std::size_t p = config ? config->period.value_or(20) : 20;
    const double k = config ? config->stdDev.value_or(2.0) : 2.0;
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));
    if (first_non_finite(values) != values.size())
        return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));
    band_lines_into(values, p, k, upper, middle, lower);
    return {};
}

error::Result<BBResult> bb(View values, const std::optional<BBConfig>& config) {
    const std::size_t n = values.size();
    return error::filled(BBResult{Series(n), Series(n), Series(n)}, [&](BBResult& r) {
        return bb_into(values, config, r.upper.data(), r.middle.data(), r.lower.data());
    });
}

}  // namespace indicators_core::volatility::bollinger_bands

namespace indicators_core::volatility::bollinger_bands_width {

error::Result<BollingerBandsWidthResult> bbw(bollinger_bands::BBResult bands, std::optional<std::uint32_t> period) {
    using error::IndicatorError;
    const std::size_t n = bands.upper.size();
    if (n == 0) return std::unexpected(IndicatorError::invalid_input("Bollinger bands result cannot be empty"));
    if (bands.middle.size() != n || bands.lower.size() != n)
        return std::unexpected(IndicatorError::invalid_input("Bollinger bands arrays must have the same length"));
    const std::size_t p = period.value_or(90);
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));

    // The width takes over the upper band's storage; the other two bands go when this returns.
    BollingerBandsWidthResult out{std::move(bands.upper), Series(n)};
    double* width = out.width.data();
    const double* middle = bands.middle.data();
    const double* lower = bands.lower.data();
    internal::stages::EmaStage ema(p);
    for (std::size_t i = 0; i < n; ++i) {
        const double u = width[i], l = lower[i], m = middle[i];
        if (std::isnan(u) || std::isnan(l) || std::isnan(m)) width[i] = std::numeric_limits<double>::quiet_NaN();
        else width[i] = m == 0.0 ? 0.0 : (u - l) / m;
        out.width_ema[i] = ema.push(width[i]);
    }
    return out;
}

}  // namespace indicators_core::volatility::bollinger_bands_width
