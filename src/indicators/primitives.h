#pragma once
// Series primitives shared by every indicator and strategy. They never fail: callers check
// their arguments first; what they return for a zero period, a period longer than the series
// and NaN input is part of their contract.
#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace indicators_core {

using Series = std::vector<double>;
using View = std::span<const double>;

// Each windowed primitive also has an `_into` form that writes its n results into a buffer the
// caller provides (every position is written), for callers that own the result memory.
namespace internal {
namespace sma {
Series sma_internal(View values, std::size_t period);
void sma_into(View values, std::size_t period, double* out);
}  // namespace sma
namespace ema {
Series ema_internal(View values, std::size_t period);
void ema_into(View values, std::size_t period, double* out);
}  // namespace ema
namespace smma {
Series smma_internal(View values, std::size_t period);
void smma_into(View values, std::size_t period, double* out);
}  // namespace smma
namespace moving_std {
Series std_dev_internal(View values, std::size_t period);
void std_dev_into(View values, std::size_t period, double* out);
}  // namespace moving_std
namespace moving_sum {
Series moving_sum_internal(View values, std::size_t period);
void moving_sum_into(View values, std::size_t period, double* out);
}  // namespace moving_sum
namespace true_range {
Series tr_internal(View highs, View lows, View closes);
}

// NaN on the bars of `out` before the first full window of p of the n values: bars 0 to p - 2,
// or all n when there is no full window (p is 0 or above n). True when there is one.
inline bool nan_before_first_window(double* out, std::size_t n, std::size_t p) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (p == 0 || p > n) {
        std::fill_n(out, n, nan);
        return false;
    }
    std::fill_n(out, p - 1, nan);
    return true;
}
}  // namespace internal

namespace trend {
namespace rma {
Series rma_internal(View values, std::size_t period);
void rma_into(View values, std::size_t period, double* out);
}  // namespace rma
namespace wma {
Series wma_internal(View values, std::size_t period);
void wma_into(View values, std::size_t period, double* out);
}  // namespace wma
namespace moving_max {
Series moving_max_internal(View values, std::size_t period);
void moving_max_into(View values, std::size_t period, double* out);
}  // namespace moving_max
namespace moving_min {
Series moving_min_internal(View values, std::size_t period);
void moving_min_into(View values, std::size_t period, double* out);
}  // namespace moving_min
namespace kaufman_efficiency_ratio {
Series er_internal(View values, std::size_t period);
void er_into(View values, std::size_t period, double* out);
}  // namespace kaufman_efficiency_ratio
}  // namespace trend

// Extremes of full windows: NaN at positions 0 to period - 2 (everywhere when the period is 0
// or greater than n), then the largest (smallest) value of the last `period` values, NaN values
// ignored; a window of NaN alone gives negative (positive) infinity.
namespace utils::rolling {
Series rolling_max(View values, std::size_t period);
void rolling_max_into(View values, std::size_t period, double* out);
Series rolling_min(View values, std::size_t period);
void rolling_min_into(View values, std::size_t period, double* out);
// The same extremes with partial windows at the start: at every position the largest
// (smallest) of the up to `period` values ending there, NaN values ignored, negative (positive)
// infinity when the window holds no number. A period of 0 is taken as 1.
void window_max_into(View values, std::size_t period, double* out);
void window_min_into(View values, std::size_t period, double* out);
// Both of them over the same windows in one pass, with their midpoint (largest + smallest) * 0.5
// (infinite where the sum overflows).
void window_channel_into(View values, std::size_t period, double* upper, double* middle, double* lower);
}  // namespace utils::rolling

// The series form of an `_into` kernel: a new result series the kernel fills.
inline Series series_from(View values, std::size_t period, void (*kernel)(View, std::size_t, double*)) {
    Series out(values.size());
    kernel(values, period, out.data());
    return out;
}

// First position holding NaN or an infinity, or values.size() when every value is finite.
std::size_t first_non_finite(View values);

}  // namespace indicators_core
