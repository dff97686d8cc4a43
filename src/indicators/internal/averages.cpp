// Moving averages over a window: simple, exponential, smoothed (Wilder) and standard deviation.
#include <algorithm>
#include <cmath>
#include <limits>

#include "indicators/internal/stages.h"
#include "indicators/internal/true_range.h"
#include "indicators/internal/window_moments.h"
#include "indicators/internal/window_sums.h"
#include "indicators/primitives.h"

namespace indicators_core {
namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
}

namespace internal::sma {
// Running sum: the entering value is added before the leaving one is subtracted, and the sum
// is never recomputed, so an infinity that leaves the window turns every later mean into NaN.
void sma_into(View v, std::size_t p, double* o) {
    const double* x = v.data();
    stages::simple_average(v.size(), p, [x](std::size_t i) { return x[i]; }, o);
}
}  // namespace internal::sma

namespace internal::ema {
void ema_into(View v, std::size_t p, double* out) {
    const std::size_t n = v.size();
    if (!internal::nan_before_first_window(out, n, p)) return;  // callers reject a zero period first
    // Seed with the first window's mean. Summing the first p values in index order gives the
    // same value as the simple average's running sum at p-1 (NaN when the window holds one).
    double s = 0.0;
    for (std::size_t i = 0; i < p; ++i) s += v[i];
    double prev = s / static_cast<double>(p);
    out[p - 1] = prev;
    const double a = 2.0 / static_cast<double>(p + 1);
    const double keep = 1.0 - a;
    for (std::size_t i = p; i < n; ++i) {
        prev = prev * keep + v[i] * a;
        out[i] = prev;
    }
}
}  // namespace internal::ema

namespace internal::smma {
void smma_into(View v, std::size_t p, double* out) {
    const std::size_t n = v.size();
    if (!internal::nan_before_first_window(out, n, p)) return;
    double s = 0.0;
    for (std::size_t i = 0; i < p; ++i) s += v[i];
    const double pd = static_cast<double>(p);
    const double pm1 = static_cast<double>(p - 1);
    out[p - 1] = s / pd;
    double prev = out[p - 1];
    for (std::size_t i = p; i < n; ++i) out[i] = prev = (prev * pm1 + v[i]) / pd;
}
}  // namespace internal::smma

namespace internal::moving_std {
// Welford's update over each window afresh: a running form would change the rounding.
void std_dev_into(View v, std::size_t p, double* out) {
    const std::size_t n = v.size();
    if (!internal::nan_before_first_window(out, n, p)) return;
    window_moments::welford_m2(v.data(), n, p, out + (p - 1));
    const double pd = static_cast<double>(p);
    // Whenever the window's final mean is NaN, m2 is NaN as well: a NaN m2 marks every window
    // without a deviation.
    for (std::size_t i = p - 1; i < n; ++i) out[i] = std::isnan(out[i]) ? NaN : std::sqrt(out[i] / pd);
}
Series std_dev_internal(View v, std::size_t p) { return series_from(v, p, std_dev_into); }
}  // namespace internal::moving_std

namespace internal::moving_sum {
void moving_sum_into(View v, std::size_t p, double* o) {
    const std::size_t n = v.size();
    const double* x = v.data();
    double s = 0.0;
    const std::size_t warm = std::min(p, n);
    for (std::size_t i = 0; i < warm; ++i) {
        s = s + x[i];
        o[i] = s;
    }
    for (std::size_t i = warm; i < n; ++i) {
        s = s + x[i];
        s = s - x[i - p];
        o[i] = s;
    }
}
}  // namespace internal::moving_sum

namespace internal::true_range {
Series tr_internal(View high, View low, View close) {
    const std::size_t n = high.size();
    if (n == 0) return {};
    Series out(n, NaN);
    // Never read past the shorter companions; callers compare lengths first.
    const std::size_t m = std::min({n, low.size(), close.size() + 1});
    if (low.empty()) return out;
    out[0] = high[0] - low[0];
    for (std::size_t i = 1; i < m; ++i) out[i] = bar_range(high[i], low[i], close[i - 1]);
    return out;
}
}  // namespace internal::true_range

namespace trend::rma {
void rma_into(View v, std::size_t p, double* out) {
    const std::size_t n = v.size();
    if (p == 0) {  // callers reject a zero period first
        std::fill_n(out, n, NaN);
        return;
    }
    internal::stages::RmaStage stage(p);
    for (std::size_t i = 0; i < n; ++i) out[i] = stage.push(v[i]);
}
}  // namespace trend::rma

namespace trend::wma {
// Each window is weighted afresh (oldest value weight p, newest weight 1), so a NaN only
// affects the windows that hold it.
void wma_into(View v, std::size_t p, double* out) {
    const std::size_t n = v.size();
    if (!internal::nan_before_first_window(out, n, p)) return;
    Series weights(p);
    for (std::size_t k = 0; k < p; ++k) weights[k] = static_cast<double>(p - k);
    internal::window_sums::weighted(v.data(), n, weights.data(), p, out + (p - 1));
    const unsigned __int128 denom = static_cast<unsigned __int128>(p) * (p + 1) / 2;
    const double divisor = static_cast<double>(denom);
    for (std::size_t i = p - 1; i < n; ++i) out[i] = out[i] / divisor;
}
}  // namespace trend::wma

namespace trend::kaufman_efficiency_ratio {
void er_into(View v, std::size_t p, double* out) {
    const std::size_t n = v.size();
    if (p == 0) {
        std::fill_n(out, n, 0.0);
        return;
    }
    if (p >= n) {
        std::fill_n(out, n, NaN);
        return;
    }
    std::fill_n(out, p, NaN);
    // The path length is summed afresh for every position (a running sum would round
    // differently): |v[j] - v[j-1]| over j = i-p+1 .. i.
    internal::window_sums::abs_steps(v.data(), n, p, out + p);
    for (std::size_t i = p; i < n; ++i) {
        const double path = out[i];
        out[i] = (path != 0.0) ? std::fabs(v[i] - v[i - p]) / path : 0.0;  // a NaN path is not 0
    }
}
}  // namespace trend::kaufman_efficiency_ratio

// The series forms.
Series internal::sma::sma_internal(View v, std::size_t p) { return series_from(v, p, internal::sma::sma_into); }
Series internal::ema::ema_internal(View v, std::size_t p) { return series_from(v, p, internal::ema::ema_into); }
Series internal::smma::smma_internal(View v, std::size_t p) { return series_from(v, p, internal::smma::smma_into); }
Series internal::moving_sum::moving_sum_internal(View v, std::size_t p) {
    return series_from(v, p, internal::moving_sum::moving_sum_into);
}
Series trend::rma::rma_internal(View v, std::size_t p) { return series_from(v, p, trend::rma::rma_into); }
Series trend::wma::wma_internal(View v, std::size_t p) { return series_from(v, p, trend::wma::wma_into); }
Series trend::kaufman_efficiency_ratio::er_internal(View v, std::size_t p) {
    return series_from(v, p, trend::kaufman_efficiency_ratio::er_into);
}

}  // namespace indicators_core
