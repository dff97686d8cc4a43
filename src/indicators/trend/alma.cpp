/*
 * Computes the average by building p Gaussian weights once, normalising them to sum to 1, and
 * applying them to every full window.
 */
#include "indicators/trend/alma.h"
#include "indicators/internal/window_sums.h"
#include "indicators/trend/period_checks.h"

#include <cmath>
#include <limits>

namespace indicators_core::trend::alma {

error::SeriesResult alma(View values, const std::optional<ALMAConfig>& config) {
    const ALMAConfig cfg = config.value_or(ALMAConfig{});
    const std::size_t p = cfg.period.value_or(9);
    const double offset = cfg.offset.value_or(0.85);
    const double sigma = cfg.sigma.value_or(6.0);

    if (auto e = zero_period_or_non_finite(p == 0, values)) return std::unexpected(std::move(*e));

    const std::size_t n = values.size();
    Series out(n, std::numeric_limits<double>::quiet_NaN());
    if (n < p) return out;

    const double pd = static_cast<double>(p);
    // Example with the defaults p = 9, offset 0.85, sigma 6: m = 6.8, s = 1.5, d = 4.5, so weight
    // k is exp(-(k - 6.8)^2 / 4.5) before normalising, largest at k = 7.
    const double m = offset * (pd - 1.0);
    const double s = pd / sigma;
    const double d = (s + s) * s;
    Series w(p);
    double total = 0.0;
    for (std::size_t k = 0; k < p; ++k) {
        const double dist = static_cast<double>(k) - m;
        w[k] = std::exp((-dist) * dist / d);
        total += w[k];
    }
    // Dividing by the total makes each weighted sum a weighted mean.
    for (double& wk : w) wk /= total;

    // Each window is summed afresh, oldest value first.
    internal::window_sums::weighted(values.data(), n, w.data(), p, out.data() + (p - 1));
    return out;
}

}  // namespace indicators_core::trend::alma
