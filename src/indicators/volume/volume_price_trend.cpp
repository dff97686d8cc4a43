#include "indicators/volume/volume_price_trend.h"

namespace indicators_core::volume::volume_price_trend {

bool volume_price_trend_into(View closes, View volumes, double* out) {
    const std::size_t n = closes.size();
    if (volumes.size() != n) return false;
    if (n == 0) return true;
    const double* c = closes.data();
    const double* v = volumes.data();
    // A running total that only adds: the cumulative sum of the per-bar terms, in bar order.
    double total = 0.0;
    out[0] = total;
    for (std::size_t i = 1; i < n; ++i) {
        const double change = (c[i] - c[i - 1]) / c[i - 1];
        total = total + change * v[i];
        out[i] = total;
    }
    return true;
}

Series volume_price_trend(View closes, View volumes) {
    if (volumes.size() != closes.size()) return {};
    Series out(closes.size());
    volume_price_trend_into(closes, volumes, out.data());
    return out;
}

}  // namespace indicators_core::volume::volume_price_trend
