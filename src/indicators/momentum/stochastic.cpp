#include "indicators/momentum/stochastic.h"

#include <algorithm>
#include <limits>

#include "indicators/internal/clones.h"

namespace indicators_core::momentum::stochastic_oscillator {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

std::size_t period_or(const std::optional<std::uint32_t>& p, std::size_t fallback) {
    return p && *p != 0 ? *p : fallback;
}

// %K in place of the highest highs: the range must exceed 1e-10 (an infinite extreme is a
// number like any other; a NaN range never passes). No recurrence, so it vectorises.
HEXLORIN_CLONES void percent_k(const double* close, double* hh_to_k, const double* ll, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const double range = hh_to_k[i] - ll[i];
        hh_to_k[i] = range > 1e-10 ? (close[i] - ll[i]) / range * 100.0 : NaN;
    }
}

}  // namespace

void stochastic_oscillator_into(View highs, View lows, View closes, const std::optional<StochConfig>& config,
                                double* k_out, double* d_out) {
    const std::size_t k = period_or(config ? config->k_period : std::nullopt, 14);
    const std::size_t d = period_or(config ? config->d_period : std::nullopt, 3);
    const std::size_t n = highs.size();
    if (n < k) {  // no full window: both lines NaN throughout
        std::fill_n(k_out, n, NaN);
        std::fill_n(d_out, n, NaN);
        return;
    }
    // The lowest lows wait in the %D buffer until %K is known.
    utils::rolling::rolling_max_into(highs, k, k_out);
    utils::rolling::rolling_min_into(lows, k, d_out);
    percent_k(closes.data(), k_out, d_out, n);  // warm-up positions stay NaN: NaN - NaN fails the test
    // %D: the simple average of %K from its first full window on, written back from there.
    std::fill_n(d_out, k - 1, NaN);
    internal::sma::sma_into(View(k_out + (k - 1), n - (k - 1)), d, d_out + (k - 1));
}

StochResult stochastic_oscillator(View highs, View lows, View closes, const std::optional<StochConfig>& config) {
    if (lows.size() != highs.size() || closes.size() != highs.size()) return {};
    StochResult r{Series(highs.size()), Series(highs.size())};
    stochastic_oscillator_into(highs, lows, closes, config, r.k.data(), r.d.data());
    return r;
}

}  // namespace indicators_core::momentum::stochastic_oscillator
