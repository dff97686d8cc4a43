#include "indicators/trend/linreg.h"
#include "indicators/internal/window_sums.h"
#include "indicators/trend/period_checks.h"

#include <cmath>
#include <limits>

namespace indicators_core::trend::linreg {

error::SeriesResult linreg(View values, const std::optional<LinRegConfig>& config) {
    const LinRegConfig cfg = config.value_or(LinRegConfig{});
    const std::size_t p = cfg.period.value_or(14);
    const std::uint32_t offset = cfg.offset.value_or(0);

    if (auto e = zero_period_or_non_finite(p == 0, values)) return std::unexpected(std::move(*e));

    const std::size_t n = values.size();
    Series out(n, std::numeric_limits<double>::quiet_NaN());
    if (n < p) return out;

    const double pd = static_cast<double>(p);
    // The reported position in floating point: an offset beyond the window gives a negative x
    // (past the newest bar) instead of wrapping round in unsigned arithmetic.
    const double h = (pd - 1.0) - static_cast<double>(offset);

    // The x values are the same in every window, so their sums are taken once, in the same
    // order a per-window loop would add them.
    double sx = 0.0, sxx = 0.0;
    for (std::size_t k = 0; k < p; ++k) {
        const double x = static_cast<double>(p - 1 - k);
        sx += x;
        sxx += x * x;
    }
    const double d = sxx * pd - sx * sx;
    if (!(std::fabs(d) > 1e-10)) return out;

    // The y sums are taken afresh for every window: a running sum would round differently.
    Series xs(p), sxy(n - p + 1);
    for (std::size_t k = 0; k < p; ++k) xs[k] = static_cast<double>(p - 1 - k);
    internal::window_sums::plain(values.data(), n, p, out.data() + (p - 1));
    internal::window_sums::weighted(values.data(), n, xs.data(), p, sxy.data());
    for (std::size_t t = p - 1; t < n; ++t) {
        const double sy = out[t];
        const double b = (sxy[t + 1 - p] * pd - sy * sx) / d;
        const double a = (sy - sx * b) / pd;
        out[t] = a + b * h;
    }
    return out;
}

}  // namespace indicators_core::trend::linreg
