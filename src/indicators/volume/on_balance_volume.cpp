#include "indicators/volume/on_balance_volume.h"

namespace indicators_core::volume::obv {

bool obv_into(View closes, View volumes, double* out) {
    const std::size_t n = closes.size();
    if (volumes.size() != n) return false;
    if (n == 0) return true;
    const double* c = closes.data();
    const double* v = volumes.data();
    double total = 0.0;
    out[0] = total;
    for (std::size_t i = 1; i < n; ++i) {
        // The step is chosen without a branch (closes move unpredictably). total + (-v) is
        // total - v exactly, and total + 0.0 is total: the total never becomes -0.0, since it
        // starts at +0.0 and x - x is +0.0.
        const double step = c[i] > c[i - 1] ? v[i] : (c[i] < c[i - 1] ? -v[i] : 0.0);
        total = total + step;
        out[i] = total;
    }
    return true;
}

Series obv(View closes, View volumes) {
    if (volumes.size() != closes.size()) return {};
    Series out(closes.size());
    obv_into(closes, volumes, out.data());
    return out;
}

}  // namespace indicators_core::volume::obv
