#include "indicators/volume/accumulation_distribution.h"

#include "indicators/internal/clones.h"

namespace indicators_core::volume::accumulation_distribution {
namespace {

// Several bars per instruction in the AVX2 build: the divisions are independent of one another.
HEXLORIN_CLONES void flows_of(const double* h, const double* l, const double* c, const double* v, std::size_t n,
                              double* out) {
    for (std::size_t i = 0; i < n; ++i) out[i] = money_flow_volume(h[i], l[i], c[i], v[i]);
}

}  // namespace

void money_flow_volumes_into(View highs, View lows, View closes, View volumes, double* out) {
    flows_of(highs.data(), lows.data(), closes.data(), volumes.data(), highs.size(), out);
}

bool accumulation_distribution_into(View highs, View lows, View closes, View volumes, double* out) {
    const std::size_t n = highs.size();
    if (lows.size() != n || closes.size() != n || volumes.size() != n) return false;
    // The money-flow volumes first, then the running total over them in place.
    money_flow_volumes_into(highs, lows, closes, volumes, out);
    double total = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        total = total + out[i];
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
