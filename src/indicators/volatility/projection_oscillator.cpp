#include "indicators/volatility/projection_oscillator.h"

#include <algorithm>
#include <cmath>

#include "indicators/internal/window_sums.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::volatility::projection_oscillator {
namespace {

// The sums of one series over every window ending at positions 0 .. n-1 with the window
// length p (1 <= p <= n): the partial windows at the start are prefixes, and a prefix summed
// from 0.0 in order is the running total; the full windows are summed afresh.
void window_totals(const double* v, std::size_t n, std::size_t p, double* out) {
    double s = 0.0;
    for (std::size_t i = 0; i + 1 < p; ++i) out[i] = s = s + v[i];
    internal::window_sums::plain(v, n, p, out + (p - 1));
}

// The four sums of a fit: x (as double), x * x, y and x * y, each over every window.
struct FitSums {
    Series sx, sxx, sy, sxy;
};

// The sums of x and x * x, which the fits of several y series over the same x share.
void x_sums(const double* xd, std::size_t n, std::size_t p, FitSums& s) {
    Series squares(n);
    for (std::size_t i = 0; i < n; ++i) squares[i] = xd[i] * xd[i];
    s.sx.resize(n);
    s.sxx.resize(n);
    window_totals(xd, n, p, s.sx.data());
    window_totals(squares.data(), n, p, s.sxx.data());
}

void y_sums(const double* xd, const double* y, std::size_t n, std::size_t p, FitSums& s) {
    Series products(n);
    for (std::size_t i = 0; i < n; ++i) products[i] = xd[i] * y[i];
    s.sy.resize(n);
    s.sxy.resize(n);
    window_totals(y, n, p, s.sy.data());
    window_totals(products.data(), n, p, s.sxy.data());
}

// The fit at position i from its sums; m is the window's number of points.
struct Fit {
    double slope = 0.0, intercept = 0.0;
};
Fit fit_at(const FitSums& s, std::size_t i, double m) {
    const double sx = s.sx[i], sxx = s.sxx[i], sy = s.sy[i], sxy = s.sxy[i];
    const double den = m * sxx - sx * sx;
    if (!(std::fabs(den) > 1e-10)) return {};
    const double slope = (m * sxy - sx * sy) / den;
    return {slope, (sy - sx * slope) / m};
}

// Points in the window ending at i: min(i + 1, p).
double points(std::size_t i, std::size_t p) { return static_cast<double>(std::min(i + 1, p)); }

}  // namespace

std::vector<std::pair<double, double>> moving_least_square(std::size_t period, std::span<const std::uint64_t> x,
                                                           View y) {
    std::vector<std::pair<double, double>> out(y.size(), {0.0, 0.0});
    const std::size_t n = std::min(x.size(), y.size());
    if (period == 0 || n == 0) return out;
    const std::size_t p = std::min(period, n);  // a longer window holds the same points
    Series xd(n);
    for (std::size_t i = 0; i < n; ++i) xd[i] = static_cast<double>(x[i]);
    FitSums s;
    x_sums(xd.data(), n, p, s);
    y_sums(xd.data(), y.data(), n, p, s);
    for (std::size_t i = 0; i < n; ++i) {
        const Fit f = fit_at(s, i, points(i, p));
        out[i] = {f.slope, f.intercept};
    }
    return out;
}

error::Result<void> po_into(View highs, View lows, View closes, std::optional<std::uint32_t> period,
                            std::optional<std::uint32_t> smooth, double* po_out, double* spo_out) {
    using error::IndicatorError;
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::size_t n = highs.size();
    if (n == 0) return std::unexpected(IndicatorError::invalid_input("Highs, lows, and closings arrays cannot be empty"));
    const std::size_t period_given = period.value_or(14), smooth_given = smooth.value_or(3);
    if (period_given == 0 || smooth_given == 0) return std::unexpected(IndicatorError::invalid_period(0));

    const std::size_t p = std::min(period_given, n);  // a longer window holds the same bars
    // The x values are the bars' positions in the whole series.
    Series xd(n);
    for (std::size_t i = 0; i < n; ++i) xd[i] = static_cast<double>(i);
    FitSums s;
    x_sums(xd.data(), n, p, s);

    // Each series pushed by its own slopes: U[i] = slope[i] * i + high[i] (the intercepts take
    // no part), then the band edge over the window, NaN projections passed over.
    Series upper(n), lower(n);
    auto project = [&](View y, Series& edge, void (*extreme)(View, std::size_t, double*)) {
        y_sums(xd.data(), y.data(), n, p, s);
        Series pushed(n);
        for (std::size_t i = 0; i < n; ++i) pushed[i] = fit_at(s, i, points(i, p)).slope * xd[i] + y[i];
        extreme(pushed, p, edge.data());
    };
    project(highs, upper, utils::rolling::window_max_into);
    project(lows, lower, utils::rolling::window_min_into);

    for (std::size_t i = 0; i < n; ++i) {
        double value = 0.0;
        if (!std::isnan(upper[i]) && !std::isnan(lower[i])) {
            const double width = upper[i] - lower[i];
            if (std::fabs(width) > 1e-10) value = (closes[i] - lower[i]) * 100.0 / width;
        }
        po_out[i] = value;
    }
    internal::ema::ema_into(View(po_out, n), smooth_given, spo_out);
    return {};
}

error::Result<ProjectionOscillatorResult> po(View highs, View lows, View closes, std::optional<std::uint32_t> period,
                                             std::optional<std::uint32_t> smooth) {
    const std::size_t n = highs.size();
    return error::filled(ProjectionOscillatorResult{Series(n), Series(n)}, [&](ProjectionOscillatorResult& r) {
        return po_into(highs, lows, closes, period, smooth, r.po_result.data(), r.spo_result.data());
    });
}

}  // namespace indicators_core::volatility::projection_oscillator
