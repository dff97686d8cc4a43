#include "indicators/shared/cointegration.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "indicators/trend/since.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::shared::cointegration {

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Whether every value of positions first..last that is not NaN equals values[last] (a number).
bool all_equal(const Series& values, std::size_t first, std::size_t last) {
    for (std::size_t j = first; j < last; ++j)
        if (!std::isnan(values[j]) && values[j] != values[last]) return false;
    return true;
}
}  // namespace

error::SeriesResult cointegration(View x, View y, const std::optional<CointegrationConfig>& config) {
    const std::size_t p = config && config->period ? *config->period : 20;
    const std::size_t b = config && config->betaPeriod ? *config->betaPeriod : 60;
    if (p == 0 || b == 0) return std::unexpected(error::IndicatorError::invalid_period(0));
    if (auto e = utils::length_mismatch({x, y})) return std::unexpected(*e);
    const std::size_t n = x.size();
    if (n < std::max(p, b)) return Series(n, NaN);

    Series spread(n, NaN);
    const double bd = static_cast<double>(b);
    // A window of b values repeats one value where a series has stayed unchanged over b - 1 steps.
    trend::since::Counter x_steps(x.data()), y_steps(y.data());
    for (std::size_t i = b - 1; i < n; ++i) {
        double sx = 0.0, sy = 0.0, sxy = 0.0, syy = 0.0;
        bool gap = false;
        for (std::size_t j = i + 1 - b; j <= i && !gap; ++j) {
            gap = std::isnan(x[j]) || std::isnan(y[j]);
            sx += x[j];
            sy += y[j];
            sxy += x[j] * y[j];
            syy += y[j] * y[j];
        }
        const bool x_same = x_steps.at(i) + 1 >= b && std::isfinite(x[i]);
        const bool y_same = y_steps.at(i) + 1 >= b && std::isfinite(y[i]);
        if (gap) continue;
        // A repeated finite value has no spread: den (or num, for a repeated x) is exactly 0,
        // though the rounded sums can leave a residue above the threshold. So a repeated y
        // gives no hedge ratio and a repeated x the ratio 0, as exact sums would.
        if (y_same) continue;
        const double num = sxy * bd - sy * sx, den = syy * bd - sy * sy;
        if (!(std::fabs(den) > 1e-10)) continue;
        spread[i] = x[i] - (x_same ? 0.0 : num / den) * y[i];
    }

    Series z(n, NaN);
    for (std::size_t i = p - 1; i < n; ++i) {
        if (std::isnan(spread[i])) continue;
        double sum = 0.0;
        std::size_t k = 0;
        for (std::size_t j = i + 1 - p; j <= i; ++j)
            if (!std::isnan(spread[j])) sum += spread[j], ++k;
        if (k < 2) continue;
        const double mean = sum / static_cast<double>(k);
        double squares = 0.0;
        for (std::size_t j = i + 1 - p; j <= i; ++j)
            if (!std::isnan(spread[j])) squares += (spread[j] - mean) * (spread[j] - mean);
        const double var = squares / static_cast<double>(k - 1);
        // Spreads all equal have no variance, though their rounded mean can leave one.
        if (var > 0.0 && !all_equal(spread, i + 1 - p, i)) z[i] = (spread[i] - mean) / std::sqrt(var);
    }
    return z;
}

}  // namespace indicators_core::shared::cointegration
