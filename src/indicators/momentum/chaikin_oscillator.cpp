#include "indicators/momentum/chaikin_oscillator.h"

#include <algorithm>

#include "indicators/internal/stages.h"
#include "indicators/volume/accumulation_distribution.h"

namespace indicators_core::momentum::chaikin_oscillator {

bool chaikin_oscillator_into(View highs, View lows, View closes, View volumes,
                             const std::optional<ChaikinOscillatorConfig>& config, double* ad, double* cmo) {
    const std::size_t n = highs.size();
    if (lows.size() != n || closes.size() != n || volumes.size() != n) return false;
    const std::size_t f = config ? config->fastPeriod.value_or(3) : 3;
    const std::size_t s = config ? config->slowPeriod.value_or(10) : 10;

    // The line and both averages in one pass, the three recurrences side by side. The stages
    // give exactly the exponential averages of the line: they differ from `ema_internal` only
    // for a series that starts with NaN and later holds numbers, and the line, a running total,
    // never does (a NaN stays in it). A period of 0 never seeds its stage: NaN throughout.
    using volume::accumulation_distribution::money_flow_volume;
    const double *h = highs.data(), *l = lows.data(), *c = closes.data(), *v = volumes.data();
    internal::stages::EmaStage fast(f), slow(s);
    double total = 0.0;
    const std::size_t warm = std::min(n, std::max(f, s));
    for (std::size_t i = 0; i < warm; ++i) {
        total = total + money_flow_volume(h[i], l[i], c[i], v[i]);
        ad[i] = total;
        cmo[i] = fast.push(total) - slow.push(total);
    }
    for (std::size_t i = warm; i < n; ++i) {
        total = total + money_flow_volume(h[i], l[i], c[i], v[i]);
        ad[i] = total;
        cmo[i] = fast.step(total) - slow.step(total);
    }
    return true;
}

ChaikinOscillatorResult chaikin_oscillator(View highs, View lows, View closes, View volumes,
                                           const std::optional<ChaikinOscillatorConfig>& config) {
    const std::size_t n = highs.size();
    if (lows.size() != n || closes.size() != n || volumes.size() != n) return {};
    ChaikinOscillatorResult r{Series(n), Series(n)};
    chaikin_oscillator_into(highs, lows, closes, volumes, config, r.ad_result.data(), r.cmo_result.data());
    return r;
}

}  // namespace indicators_core::momentum::chaikin_oscillator
