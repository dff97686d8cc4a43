#include "indicators/patterns/helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace indicators_core::patterns::helpers {

namespace {

// A neighbour disqualifies bar j when `beats(neighbour, values[j])`; testing stops at the first
// failure, the left neighbour before the right one at each distance.
template <class Beats>
Indices pivots(View v, std::uint32_t lookaround, Beats beats) {
    const std::uint64_t n = v.size(), k = lookaround;
    Indices out;
    if (n <= 2 * k) return out;
    for (std::uint64_t j = k; j < n - k; ++j) {
        bool pivot = true;
        for (std::uint64_t d = 1; d <= k && pivot; ++d) pivot = !beats(v[j - d], v[j]) && !beats(v[j + d], v[j]);
        if (pivot) out.push_back(j);
    }
    return out;
}

}  // namespace

Indices find_peaks_internal(View values, std::uint32_t lookaround) {
    return pivots(values, lookaround, [](double other, double x) { return other >= x; });
}

Indices find_troughs_internal(View values, std::uint32_t lookaround) {
    return pivots(values, lookaround, [](double other, double x) { return other <= x; });
}

Line linear_regression_internal(View points) {
    const std::size_t m = points.size();
    if (m < 4 || m % 2 != 0) return {0.0, 0.0};
    const std::size_t count = m / 2;
    double sx = 0.0, sy = 0.0, sxy = 0.0, sxx = 0.0;
    bool one_x = true, one_y = true;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = points[2 * i], y = points[2 * i + 1];
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += x * x;
        one_x = one_x && x == points[0];
        one_y = one_y && y == points[1];
    }
    // Points at one finite height lie on the flat line through it. Their rounded sums can leave
    // a slope of residue instead of 0, which a flatness or direction test would take for a
    // slope; a repeated infinity keeps its NaN line.
    if (one_y && std::isfinite(points[1])) return {0.0, points[1]};
    const double n = static_cast<double>(count);
    const double den = n * sxx - sx * sx;
    // Points on one vertical line have no slope; their sums can still leave a denominator of
    // rounding residue above the threshold, which would give a meaningless steep line.
    const double slope = !one_x && std::fabs(den) > 1e-10 ? (n * sxy - sy * sx) / den : 0.0;
    return {slope, (sy - sx * slope) / n};
}

LineFit fit_line(const Indices& indices, View values) {
    std::vector<double> points;
    points.reserve(2 * indices.size());
    double sum = 0.0;
    for (std::uint64_t i : indices) {
        points.push_back(static_cast<double>(i));
        points.push_back(values[i]);
        sum += values[i];
    }
    // No values have no mean; the count is tested rather than divided by.
    const double mean =
        indices.empty() ? std::numeric_limits<double>::quiet_NaN() : sum / static_cast<double>(indices.size());
    return {linear_regression_internal(points), mean};
}

BreakoutScan::BreakoutScan(View values, bool below) : n_(values.size()), below_(below) {
    while (leaves_ < n_) leaves_ *= 2;
    // A NaN leaf or padding holds the value that is beyond no level.
    const double never = below ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    tree_.assign(2 * leaves_, never);
    for (std::size_t i = 0; i < n_; ++i)
        if (!std::isnan(values[i])) tree_[leaves_ + i] = values[i];
    for (std::size_t i = leaves_ - 1; i > 0; --i)
        tree_[i] = below ? std::min(tree_[2 * i], tree_[2 * i + 1]) : std::max(tree_[2 * i], tree_[2 * i + 1]);
}

std::size_t BreakoutScan::first_beyond(std::size_t from, double level) const {
    if (from >= n_) return n_;
    std::size_t i = leaves_ + from;
    for (;;) {
        if (beyond(tree_[i], level)) {
            while (i < leaves_) {
                i *= 2;
                if (!beyond(tree_[i], level)) ++i;
            }
            return i - leaves_;
        }
        // On to the next subtree to the right: up while i is a right child, then across.
        while (i & 1) i >>= 1;
        if (i == 0) return n_;
        ++i;
    }
}

std::optional<double> extreme_of(View values, std::size_t first, std::size_t last, bool lowest) {
    double best = lowest ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    bool any_finite = false;
    for (std::size_t i = first; i <= last; ++i) {
        const double x = values[i];
        if (std::isnan(x)) continue;
        any_finite = any_finite || std::isfinite(x);
        if (lowest ? x < best : x > best) best = x;
    }
    return any_finite ? std::optional<double>(best) : std::nullopt;
}

FiniteSpans::FiniteSpans(View values) : before_(values.size() + 1, 0) {
    for (std::size_t i = 0; i < values.size(); ++i) before_[i + 1] = before_[i] + (std::isfinite(values[i]) ? 1 : 0);
}

Series zig_zag_filter_internal(View values, double deviation) {
    const std::size_t n = values.size();
    Series out(n);
    if (n == 0) return out;
    std::size_t pivot = 0;
    out[0] = values[0];
    for (std::size_t i = 1; i < n; ++i) {
        const double change = std::fabs((values[i] - values[pivot]) / values[pivot]);
        if (change >= deviation) pivot = i;  // a NaN change never starts a pivot
        out[i] = values[pivot];
    }
    return out;
}

}  // namespace indicators_core::patterns::helpers
