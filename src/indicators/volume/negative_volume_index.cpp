#include "indicators/volume/negative_volume_index.h"

namespace indicators_core::volume::negative_volume_index {

bool negative_volume_index_into(View closes, View volumes, std::optional<double> start, double* out) {
    const std::size_t n = closes.size();
    if (volumes.size() != n) return false;
    if (n == 0) return true;
    const double* c = closes.data();
    const double* v = volumes.data();
    double prev = start.value_or(kDefaultStart);
    out[0] = prev;
    for (std::size_t i = 1; i < n; ++i) {
        if (!(v[i] > v[i - 1])) {
            const double change = (c[i] - c[i - 1]) / c[i - 1];
            prev = prev + change * prev;
        }
        out[i] = prev;
    }
    return true;
}

Series negative_volume_index(View closes, View volumes, std::optional<double> start) {
    if (volumes.size() != closes.size()) return {};
    Series out(closes.size());
    negative_volume_index_into(closes, volumes, start, out.data());
    return out;
}

}  // namespace indicators_core::volume::negative_volume_index
