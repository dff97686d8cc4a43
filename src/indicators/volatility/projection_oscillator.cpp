#include "indicators/volatility/projection_oscillator.h"

#include <algorithm>
#include <cmath>

#include "indicators/internal/window_sums.h"
#include "indicators/trend/since.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::volatility::projection_oscillator {
namespace {

struct Fit {
    double slope = 0.0, intercept = 0.0;
};

// The fit from the window's sums; m is its number of points.
Fit fit_of(double m, double sx, double sxx, double sy, double sxy) {
    const double den = m * sxx - sx * sx;
    if (!(std::fabs(den) > 1e-10)) return {};  // a one-point window, or a NaN
    const double slope = (m * sxy - sx * sy) / den;
    return {slope, (sy - sx * slope) / m};
}

// The fit of a window whose y values are all `level`, a finite number: the flat line through
// it. Its rounded sums can leave a slope of residue, which would push each bar by residue times
// its position and give a band without width a width.
Fit flat_fit(double m, double sx, double sxx, double level) {
    const double den = m * sxx - sx * sx;
    if (!(std::fabs(den) > 1e-10)) return {};  // a one-point window
    return {0.0, level};
}

// The fits of y against x over the up to p points ending at every position 0 .. n-1
// (1 <= p <= n), handed to emit(i, fit) in position order; x_at(i) is the i-th x as a double.
// The sums of x, x * x, y and x * y are taken afresh for every window in position order, as a
// per-window loop adds them: the partial windows at the start are prefixes (a prefix summed
// from 0.0 in order is the running total), the full windows are summed side by side, a
// cache-sized chunk of windows at a time. A window of one repeated finite y gets the flat line
// through it; within a chunk that holds such windows, their flat fits are handed to emit again
// after the chunk's others, replacing what it was handed for them.
template <class XAt, class Emit>
void fits(XAt x_at, const double* y, std::size_t n, std::size_t p, Emit emit) {
    std::size_t start = 0;  // the first bar of the run of equal y that ends at the last position
    double sx = 0.0, sxx = 0.0, sy = 0.0, sxy = 0.0;
    for (std::size_t i = 0; i + 1 < p; ++i) {
        const double x = x_at(i);
        sx = sx + x;
        sy = sy + y[i];
        sxy = sxy + x * y[i];
        sxx = sxx + x * x;
        if (i > 0) start = trend::since::run_start(y, i, start);
        const double m = static_cast<double>(i + 1);
        emit(i, start == 0 && std::isfinite(y[i]) ? flat_fit(m, sx, sxx, y[i]) : fit_of(m, sx, sxx, sy, sxy));
    }
    constexpr std::size_t chunk = 1024;
    const std::size_t windows = n - p + 1;
    const std::size_t span = std::min(n, chunk + p - 1);  // the values the windows of one chunk read
    Series terms(3 * span);
    double* xs = terms.data();
    double* squares = xs + span;
    double* products = squares + span;
    double wx[chunk], wxx[chunk], wy[chunk], wxy[chunk];
    const double pd = static_cast<double>(p);
    for (std::size_t w = 0; w < windows; w += chunk) {
        const std::size_t count = std::min(chunk, windows - w);
        const std::size_t len = count + p - 1;
        for (std::size_t j = 0; j < len; ++j) {
            const double x = x_at(w + j);
            xs[j] = x;
            squares[j] = x * x;
            products[j] = x * y[w + j];
        }
        internal::window_sums::plain(xs, len, p, wx);
        internal::window_sums::plain(squares, len, p, wxx);
        internal::window_sums::plain(y + w, len, p, wy);
        internal::window_sums::plain(products, len, p, wxy);
        for (std::size_t k = 0; k < count; ++k) emit(w + k + p - 1, fit_of(pd, wx[k], wxx[k], wy[k], wxy[k]));
        // A window of p >= 2 values ends a run of equal values only where its last value repeats
        // the one before; most chunks hold no such pair, which one pass over cached values tells.
        const std::size_t first_end = w + p - 1, end = first_end + count;
        if (p < 2) continue;
        if (!trend::since::any_repeat(y, first_end, end)) {
            start = end - 1;
            continue;
        }
        for (std::size_t at = first_end; at < end; ++at) {
            start = trend::since::run_start(y, at, start);
            if (at + 1 - start >= p && std::isfinite(y[at]))
                emit(at, flat_fit(pd, wx[at - first_end], wxx[at - first_end], y[at]));
        }
    }
}

}  // namespace

std::vector<std::pair<double, double>> moving_least_square(std::size_t period, std::span<const std::uint64_t> x,
                                                           View y) {
    std::vector<std::pair<double, double>> out(y.size(), {0.0, 0.0});
    const std::size_t n = std::min(x.size(), y.size());
    if (period == 0 || n == 0) return out;
    const std::size_t p = std::min(period, n);  // a longer window holds the same points
    fits([&](std::size_t i) { return static_cast<double>(x[i]); }, y.data(), n, p,
         [&](std::size_t i, Fit f) { out[i] = {f.slope, f.intercept}; });
    return out;
}

namespace {

// po_into, and where `readings` is given, 1 at every bar whose oscillator is a value and 0 where
// it is the 0.0 written for a band without width or with a NaN edge.
error::Result<void> po_lines(View highs, View lows, View closes, std::optional<std::uint32_t> period,
                             std::optional<std::uint32_t> smooth, double* po_out, double* spo_out,
                             std::uint8_t* readings) {
    using error::IndicatorError;
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::size_t n = highs.size();
    if (n == 0)
        return std::unexpected(IndicatorError::invalid_input("Highs, lows, and closings arrays cannot be empty"));
    const std::size_t period_given = period.value_or(14), smooth_given = smooth.value_or(3);
    if (period_given == 0 || smooth_given == 0) return std::unexpected(IndicatorError::invalid_period(0));

    const std::size_t p = std::min(period_given, n);  // a longer window holds the same bars

    // Each series pushed by its own slopes, against the bars' positions in the whole series:
    // U[i] = slope[i] * i + high[i] (the intercepts take no part); then the band edge over the
    // window, NaN projections passed over. The pushed series are kept in spo_out until the
    // smoothing writes it, the upper edge in po_out until the oscillator replaces it.
    auto position = [](std::size_t i) { return static_cast<double>(i); };
    double* pushed = spo_out;
    auto push = [&](View y) {
        fits(position, y.data(), n, p,
             [&](std::size_t i, Fit f) { pushed[i] = f.slope * static_cast<double>(i) + y[i]; });
    };
    double* upper = po_out;
    Series lower(n);
    push(highs);
    utils::rolling::window_max_into(View(pushed, n), p, upper);
    push(lows);
    utils::rolling::window_min_into(View(pushed, n), p, lower.data());

    for (std::size_t i = 0; i < n; ++i) {
        double value = 0.0;
        bool reading = false;
        if (!std::isnan(upper[i]) && !std::isnan(lower[i])) {
            const double width = upper[i] - lower[i];
            reading = std::fabs(width) > 1e-10;
            if (reading) value = (closes[i] - lower[i]) * 100.0 / width;
        }
        po_out[i] = value;
        if (readings != nullptr) readings[i] = reading ? 1 : 0;
    }
    internal::ema::ema_into(View(po_out, n), smooth_given, spo_out);
    return {};
}

}  // namespace

error::Result<void> po_into(View highs, View lows, View closes, std::optional<std::uint32_t> period,
                            std::optional<std::uint32_t> smooth, double* po_out, double* spo_out) {
    return po_lines(highs, lows, closes, period, smooth, po_out, spo_out, nullptr);
}

error::Result<ProjectionOscillatorReadings> po_with_readings(View highs, View lows, View closes,
                                                             std::optional<std::uint32_t> period,
                                                             std::optional<std::uint32_t> smooth) {
    const std::size_t n = highs.size();
    ProjectionOscillatorReadings r{{Series(n), Series(n)}, std::vector<std::uint8_t>(n)};
    if (auto done = po_lines(highs, lows, closes, period, smooth, r.lines.po_result.data(), r.lines.spo_result.data(),
                             r.readings.data());
        !done)
        return std::unexpected(std::move(done.error()));
    return r;
}

error::Result<ProjectionOscillatorResult> po(View highs, View lows, View closes, std::optional<std::uint32_t> period,
                                             std::optional<std::uint32_t> smooth) {
    const std::size_t n = highs.size();
    return error::filled(ProjectionOscillatorResult{Series(n), Series(n)}, [&](ProjectionOscillatorResult& r) {
        return po_into(highs, lows, closes, period, smooth, r.po_result.data(), r.spo_result.data());
    });
}

}  // namespace indicators_core::volatility::projection_oscillator
