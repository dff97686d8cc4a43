/*
 * Spreads a series' volume over equal-width price bins from the lowest low to the highest high. A
 * first pass finds the range, and a flat range collapses to one level. Otherwise each bar's volume
 * is split evenly over the bins of its low and high, then a last pass picks the three node prices.
 */
#include "indicators/volume/volume_profile.h"

#include <cmath>
#include <limits>

namespace indicators_core::volume::volume_profile {

namespace {

// Bin of a price: the quotient is capped in floating point before it becomes an index, so a
// huge, negative or NaN quotient never reaches the conversion.
std::size_t bin_of(double x, double lo, double step, std::size_t bins) {
    const double q = std::floor((x - lo) / step);
    // A NaN, zero or negative quotient falls into bin 0; for example lo 10, step 2 and x 13 give q
    // = floor(1.5) = 1, bin 1.
    if (!(q > 0.0)) return 0;
    const double last = static_cast<double>(bins - 1);
    return q >= last ? bins - 1 : static_cast<std::size_t>(q);
}

}  // namespace

VolumeProfileResult volume_profile(View highs, View lows, View volumes, std::uint32_t bin_count) {
    const std::size_t n = highs.size();
    VolumeProfileResult r;
    if (n == 0 || lows.size() < n || volumes.size() < n) return r;
    double lo = std::numeric_limits<double>::infinity(), hi = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        if (lows[i] < lo) lo = lows[i];
        if (highs[i] > hi) hi = highs[i];
    }
    if (hi - lo == 0.0) {
        double total = 0.0;
        for (std::size_t i = 0; i < n; ++i) total = total + volumes[i];
        r.price_levels = {lo};
        r.volumes = {total};
        r.point_of_control = r.high_volume_node = r.low_volume_node = lo;
        return r;
    }
    if (bin_count == 0) return r;
    const std::size_t bins = bin_count;
    const double step = (hi - lo) / static_cast<double>(bins);
    r.price_levels.resize(bins);
    r.volumes.assign(bins, 0.0);
    // For example lo 10, hi 11 and 4 bins give step 0.25 and levels 10, 10.25, 10.5, 10.75.
    for (std::size_t k = 0; k < bins; ++k) r.price_levels[k] = static_cast<double>(k) * step + lo;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t a = bin_of(lows[i], lo, step, bins), b = bin_of(highs[i], lo, step, bins);
        if (a > b) continue;
        const double share = volumes[i] / static_cast<double>(b - a + 1);
        for (std::size_t k = a; k <= b; ++k) r.volumes[k] += share;
    }
    std::size_t control = 0, high = 0, low = 0;
    double most = 0.0;
    for (std::size_t k = 0; k < bins; ++k) {
        const double v = r.volumes[k];
        // Control moves only on a strict rise above a maximum that starts at 0.0, so all-zero or
        // all-negative bins leave it at bin 0.
        if (v > most) control = k, most = v;
        if (v > r.volumes[high]) high = k;
        if (v < r.volumes[low]) low = k;
    }
    r.point_of_control = r.price_levels[control];
    r.high_volume_node = r.price_levels[high];
    r.low_volume_node = r.price_levels[low];
    return r;
}

}  // namespace indicators_core::volume::volume_profile
