#include "indicators/trend/linreg.h"
#include "indicators/internal/clones.h"
#include "indicators/internal/window_sums.h"
#include "indicators/trend/period_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace indicators_core::trend::linreg {
namespace {

// The line through each window from its sums, reported at x = h: two divisions per window and
// no recurrence, so the AVX2 build takes four windows per division instruction.
HEXLORIN_CLONES void lines_at(const double* sy, const double* sxy, std::size_t count, double pd, double sx, double d,
                              double h, double* out) {
    for (std::size_t w = 0; w < count; ++w) {
        const double b = (sxy[w] * pd - sy[w] * sx) / d;
        const double a = (sy[w] - sx * b) / pd;
        out[w] = a + b * h;
    }
}

}  // namespace

error::Result<void> linreg_into(View values, const std::optional<LinRegConfig>& config, double* out) {
    const LinRegConfig cfg = config.value_or(LinRegConfig{});
    const std::size_t p = cfg.period.value_or(14);
    const std::uint32_t offset = cfg.offset.value_or(0);

    if (auto e = zero_period_or_non_finite(p == 0, values)) return std::unexpected(std::move(*e));

    const std::size_t n = values.size();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (n < p) {
        std::fill_n(out, n, nan);
        return {};
    }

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
    if (!(std::fabs(d) > 1e-10)) {
        std::fill_n(out, n, nan);
        return {};
    }
    std::fill_n(out, p - 1, nan);  // before the first full window

    // The y sums are taken afresh for every window: a running sum would round differently.
    // They are summed a chunk of windows at a time, into buffers that stay in cache.
    Series xs(p);
    for (std::size_t k = 0; k < p; ++k) xs[k] = static_cast<double>(p - 1 - k);
    constexpr std::size_t chunk = 2048;
    double sy[chunk], sxy[chunk];
    for (std::size_t first = 0; first + p <= n; first += chunk) {  // windows starting at `first`...
        const std::size_t count = std::min(chunk, n - p + 1 - first);
        internal::window_sums::plain(values.data() + first, count + p - 1, p, sy);
        internal::window_sums::weighted(values.data() + first, count + p - 1, xs.data(), p, sxy);
        lines_at(sy, sxy, count, pd, sx, d, h, out + first + p - 1);
    }
    return {};
}

error::SeriesResult linreg(View values, const std::optional<LinRegConfig>& config) {
    return error::series_filled(values.size(), [&](double* out) { return linreg_into(values, config, out); });
}

}  // namespace indicators_core::trend::linreg
