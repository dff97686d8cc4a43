#include "indicators/shared/correlation.h"

#include <cmath>
#include <limits>

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::shared::correlation {

namespace {

// The correlation; where `flat` is given, 1 at every position whose 0.0 stands for a window in
// which either series is flat, 0 elsewhere.
error::SeriesResult correlation_marked(View x, View y, const std::optional<CorrelationConfig>& config,
                                       std::vector<std::uint8_t>* flat) {
    const std::size_t p = config && config->period ? *config->period : 14;
    if (p == 0) return std::unexpected(error::IndicatorError::invalid_period(0));
    if (auto e = utils::length_mismatch({x, y})) return std::unexpected(*e);
    const std::size_t n = x.size();
    Series r(n, std::numeric_limits<double>::quiet_NaN());
    if (flat != nullptr) flat->assign(n, 0);
    if (n < p) return r;
    // Every window is summed afresh in index order, so each value depends on its own window
    // alone and a flat window gives exactly its 0.0.
    for (std::size_t i = p - 1; i < n; ++i) {
        double sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
        std::size_t k = 0;
        // Whether every kept value of a series equals its first one: a flat window whose sums
        // still leave a spread above 1e-10 (large values round) has no correlation either.
        bool x_constant = true, y_constant = true;
        double x_first = 0.0, y_first = 0.0;
        for (std::size_t j = i + 1 - p; j <= i; ++j) {
            if (std::isnan(x[j]) || std::isnan(y[j])) continue;
            if (k == 0) {
                x_first = x[j];
                y_first = y[j];
            }
            x_constant = x_constant && x[j] == x_first;
            y_constant = y_constant && y[j] == y_first;
            sx += x[j];
            sy += y[j];
            sxx += x[j] * x[j];
            syy += y[j] * y[j];
            sxy += x[j] * y[j];
            ++k;
        }
        if (k < 2) continue;
        const double kd = static_cast<double>(k);
        const double dx = sxx * kd - sx * sx, dy = syy * kd - sy * sy;
        const bool flat_window = dx <= 1e-10 || dy <= 1e-10;
        r[i] = flat_window ? 0.0 : (sxy * kd - sx * sy) / std::sqrt(dx * dy);
        if (flat != nullptr) (*flat)[i] = flat_window || x_constant || y_constant ? 1 : 0;
    }
    return r;
}

}  // namespace

error::SeriesResult correlation(View x, View y, const std::optional<CorrelationConfig>& config) {
    return correlation_marked(x, y, config, nullptr);
}

error::Result<CorrelationReadings> correlation_with_flat_windows(View x, View y,
                                                                 const std::optional<CorrelationConfig>& config) {
    CorrelationReadings out;
    auto r = correlation_marked(x, y, config, &out.flat);
    if (!r) return std::unexpected(std::move(r.error()));
    out.r = std::move(*r);
    return out;
}

}  // namespace indicators_core::shared::correlation
