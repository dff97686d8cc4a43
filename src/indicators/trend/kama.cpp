#include "indicators/trend/kama.h"
#include "indicators/internal/window_sums.h"
#include "indicators/trend/period_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace indicators_core::trend::kama {

error::Result<void> kama_into(View values, const std::optional<KAMAConfig>& config, double* out) {
    const KAMAConfig cfg = config.value_or(KAMAConfig{});
    const std::size_t p = cfg.period.value_or(10);
    const std::uint32_t fast = cfg.fast.value_or(2);
    const std::uint32_t slow = cfg.slow.value_or(30);

    if (p == 0 || fast == 0 || slow == 0) return std::unexpected(error::IndicatorError::invalid_period(0));

    const std::size_t n = values.size();
    double k = std::numeric_limits<double>::quiet_NaN();
    std::fill_n(out, std::min(n, p), k);
    if (n > p) {
        // The efficiency ratio's path lengths, summed afresh per window, go straight into the
        // result buffer and are replaced by the average as the recursion passes them.
        internal::window_sums::abs_steps(values.data(), n, p, out + p);
        // The seed averages positions 1 ... p (not 0 ... p-1), the window ending where the
        // average starts.
        k = 0.0;
        for (std::size_t i = 1; i <= p; ++i) k += values[i];
        k /= static_cast<double>(p);
        out[p] = k;

        // f + 1 and s + 1 taken in floating point: exact for every 32-bit period, no wrap-around.
        const double fast_sc = 2.0 / (static_cast<double>(fast) + 1.0);
        const double slow_sc = 2.0 / (static_cast<double>(slow) + 1.0);
        const double span = fast_sc - slow_sc;
        for (std::size_t i = p + 1; i < n; ++i) {
            const double path = out[i];
            const double er = (path != 0.0) ? std::fabs(values[i] - values[i - p]) / path : 0.0;  // NaN path: not 0
            const double c = er * span + slow_sc;
            const double c2 = c * c;
            k = k + (values[i] - k) * c2;
            out[i] = k;
        }
    }
    // The finiteness check, with the scan left out where the average proves it: a NaN or
    // infinity among positions 1 ... p makes the seed NaN or infinite, one after p enters the
    // recursion as `values[i] - k` (its efficiency ratio is NaN too), and once k is not finite
    // it stays so (c2 is positive or NaN, and inf - inf is NaN). A finite last average thus
    // leaves position 0, which only the discarded first path reads, to be looked at.
    const bool proven_finite = std::isfinite(k) && std::isfinite(values[0]);  // finite k: n > p
    if (!proven_finite)
        if (auto e = zero_period_or_non_finite(false, values)) return std::unexpected(std::move(*e));
    return {};
}

error::SeriesResult kama(View values, const std::optional<KAMAConfig>& config) {
    return error::series_filled(values.size(), [&](double* out) { return kama_into(values, config, out); });
}

}  // namespace indicators_core::trend::kama
