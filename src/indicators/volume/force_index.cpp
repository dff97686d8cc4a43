/*
 * Computes the force index: each bar's close change times its volume, with bar 0 using its close
 * alone, smoothed by the shared exponential average; the Series form allocates the buffer and
 * delegates to the buffer form.
 */
#include "indicators/volume/force_index.h"

namespace indicators_core::volume::force_index {

bool force_index_into(View closes, View volumes, const std::optional<FIConfig>& config, double* out) {
    const std::size_t n = closes.size();
    if (volumes.size() != n) return false;
    // Returning here keeps an empty series from reading c[0] and v[0].
    if (n == 0) return true;
    const std::size_t p = config ? config->period.value_or(13) : 13;
    const double* c = closes.data();
    const double* v = volumes.data();
    Series raw(n);
    raw[0] = c[0] * v[0];
    for (std::size_t i = 1; i < n; ++i) raw[i] = (c[i] - c[i - 1]) * v[i];
    internal::ema::ema_into(raw, p, out);  // all NaN for period 0
    return true;
}

Series force_index(View closes, View volumes, const std::optional<FIConfig>& config) {
    if (volumes.size() != closes.size()) return {};
    Series out(closes.size());
    force_index_into(closes, volumes, config, out.data());
    return out;
}

}  // namespace indicators_core::volume::force_index
