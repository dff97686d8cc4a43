#include "indicators/shared/correlation.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "indicators/internal/clones.h"
#include "indicators/trend/since.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::shared::correlation {

namespace {

// The correlation of one window from its sums over its k kept pairs, and whether it counts as
// flat: either spread at most 1e-10, or either series one repeated finite value (`constant`).
// The spread of a repeated value is exactly 0, but its rounded sums can leave a residue above
// 1e-10 (large or inexact values), and a ratio of residues is no correlation: 0.0 there too.
// A repeated infinity has no spread to speak of; its sums give NaN as before.
struct WindowResult {
    double r;
    bool flat;
};
inline WindowResult from_sums(double sx, double sy, double sxx, double syy, double sxy, double kd, bool constant) {
    const double dx = sxx * kd - sx * sx, dy = syy * kd - sy * sy;
    const bool flat_window = constant || dx <= 1e-10 || dy <= 1e-10;
    return {flat_window ? 0.0 : (sxy * kd - sx * sy) / std::sqrt(dx * dy), flat_window};
}

// Series without NaN: every window keeps all p pairs. Four windows side by side in one vector
// (one AVX2 register, two SSE2 registers in the baseline build), two vectors at a time so that
// each sum's additions overlap; every lane adds its window's terms in index order with the
// scalar rounding, so each value is the one the scalar loop gives. Windows start at `from`,
// `from + 1`, ... below `to` - 3 (four starts a vector); the caller takes the rest.
typedef double Vec __attribute__((vector_size(32)));

HEXLORIN_CLONES std::size_t correlate_whole_windows(const double* x, const double* y, std::size_t p, std::size_t from,
                                                    std::size_t to, double* r, std::uint8_t* flat) {
    constexpr std::size_t lanes = 4, count = 2, step = lanes * count;
    const double kd = static_cast<double>(p);
    // Windows are finished in the order of their last bars, so the counts of unchanged steps run
    // along with them and the sums need no test of their own.
    trend::since::Counter x_steps(x), y_steps(y);
    std::size_t w = from;
    for (; w + step <= to; w += step) {
        Vec sx[count] = {}, sy[count] = {}, sxx[count] = {}, syy[count] = {}, sxy[count] = {};
        for (std::size_t k = 0; k < p; ++k)
            for (std::size_t c = 0; c < count; ++c) {
                Vec xv, yv;
                std::memcpy(&xv, x + w + lanes * c + k, sizeof xv);
                std::memcpy(&yv, y + w + lanes * c + k, sizeof yv);
                sx[c] = sx[c] + xv;
                sy[c] = sy[c] + yv;
                sxx[c] = sxx[c] + xv * xv;
                syy[c] = syy[c] + yv * yv;
                sxy[c] = sxy[c] + xv * yv;
            }
        for (std::size_t c = 0; c < count; ++c)
            for (std::size_t l = 0; l < lanes; ++l) {
                const std::size_t at = w + lanes * c + l + p - 1;
                const bool constant = (x_steps.at(at) + 1 >= p && std::isfinite(x[at])) ||
                                      (y_steps.at(at) + 1 >= p && std::isfinite(y[at]));
                const WindowResult res = from_sums(sx[c][l], sy[c][l], sxx[c][l], syy[c][l], sxy[c][l], kd, constant);
                r[at] = res.r;
                if (flat != nullptr) flat[at] = res.flat ? 1 : 0;
            }
    }
    return w;
}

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
    bool any_nan = false;
    for (std::size_t i = 0; i < n; ++i) any_nan |= std::isnan(x[i]) | std::isnan(y[i]);
    std::size_t first_left = p - 1;  // the window ending here is the first the loop below takes
    if (!any_nan && p >= 2)          // a window of one pair has no correlation
        first_left = p - 1 +
                     correlate_whole_windows(x.data(), y.data(), p, 0, n - p + 1, r.data(),
                                             flat != nullptr ? flat->data() : nullptr);
    for (std::size_t i = first_left; i < n; ++i) {
        double sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
        std::size_t k = 0;
        // Whether every kept value of a series equals its first one (see from_sums).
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
        const bool constant = (x_constant && std::isfinite(x_first)) || (y_constant && std::isfinite(y_first));
        const WindowResult res = from_sums(sx, sy, sxx, syy, sxy, static_cast<double>(k), constant);
        r[i] = res.r;
        if (flat != nullptr) (*flat)[i] = res.flat ? 1 : 0;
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
