#include "indicators/volume/accumulation_distribution.h"

namespace indicators_core::volume::accumulation_distribution {

void money_flow_volumes_into(View highs, View lows, View closes, View volumes, double* out) {
    const double *h = highs.data(), *l = lows.data(), *c = closes.data(), *v = volumes.data();
    for (std::size_t i = 0, n = highs.size(); i < n; ++i) out[i] = money_flow_volume(h[i], l[i], c[i], v[i]);
}

bool accumulation_distribution_into(View highs, View lows, View closes, View volumes, double* out) {
    const std::size_t n = highs.size();
    if (lows.size() != n || closes.size() != n || volumes.size() != n) return false;
    // One pass: the divisions are independent of the running total, so they overlap with its
    // additions; the loop is bound by reading the four series.
    const double *h = highs.data(), *l = lows.data(), *c = closes.data(), *v = volumes.data();
    double total = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        total = total + money_flow_volume(h[i], l[i], c[i], v[i]);
        out[i] = total;
    }
    return true;
}

Series accumulation_distribution(View highs, View lows, View closes, View volumes) {
    const std::size_t n = highs.size();
    if (lows.size() != n || closes.size() != n || volumes.size() != n) return {};
    Series out(n);
    accumulation_distribution_into(highs, lows, closes, volumes, out.data());
    return out;
}

}  // namespace indicators_core::volume::accumulation_distribution
