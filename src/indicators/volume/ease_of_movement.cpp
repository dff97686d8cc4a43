#include "indicators/volume/ease_of_movement.h"

#include <cmath>

namespace indicators_core::volume::ease_of_movement {

bool ease_of_movement_into(View highs, View lows, View volumes, std::uint32_t period, double* out) {
    const std::size_t n = highs.size();
    if (lows.size() != n || volumes.size() != n || period == 0) return false;
    if (n == 0) return true;
    const double *h = highs.data(), *l = lows.data(), *v = volumes.data();
    Series raw(n);
    double prev_mid = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double mid = (h[i] + l[i]) * 0.5;
        const double move = i == 0 ? mid : mid - prev_mid;
        const double range = h[i] - l[i];
        const double box = std::fabs(range) > kMinRange ? (v[i] / kVolumeScale) / range : 0.0;
        raw[i] = box != 0.0 ? move / box : 0.0;  // a NaN box divides
        prev_mid = mid;
    }
    const std::size_t p = period;
    internal::sma::sma_into(raw, p, out);
    // The simple average keeps a running sum, which can hold rounding residue after non-zero
    // values have left the window; a window of zeros alone averages to exactly 0.
    std::size_t nonzero = 0;
    for (std::size_t i = 0; i < n; ++i) {
        nonzero += raw[i] != 0.0;
        if (i >= p) nonzero -= raw[i - p] != 0.0;
        if (i + 1 >= p && nonzero == 0) out[i] = 0.0;
    }
    return true;
}

Series ease_of_movement(View highs, View lows, View volumes, std::uint32_t period) {
    const std::size_t n = highs.size();
    if (lows.size() != n || volumes.size() != n || period == 0) return {};
    Series out(n);
    ease_of_movement_into(highs, lows, volumes, period, out.data());
    return out;
}

}  // namespace indicators_core::volume::ease_of_movement
