#include "indicators/patterns/rounding.h"

#include <array>
#include <cmath>
#include <utility>

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::rounding {

namespace {

using Row = std::array<double, 3>;

// The normal equations of a parabola over x = 0..L have a left-hand side that depends on L
// alone. Gaussian elimination with partial pivoting chooses its pivots from that side only,
// so the row swaps, multipliers and upper triangle are worked out once per call and replayed
// on each window's right-hand side: the same operations on the same numbers as eliminating
// the full augmented system window by window.
class ParabolaSolver {
public:
    explicit ParabolaSolver(std::uint64_t lookback) {
        const std::uint64_t points = lookback + 1;
        if (points < 3) return;  // all coefficients stay 0
        double sx = 0.0, sx2 = 0.0, sx3 = 0.0, sx4 = 0.0;
        for (std::uint64_t k = 0; k < points; ++k) {
            const double x = static_cast<double>(k), x2 = x * x;
            sx += x;
            sx2 += x2;
            sx3 += x2 * x;
            sx4 += x2 * x2;
        }
        std::array<Row, 3> a = {Row{static_cast<double>(points), sx, sx2}, Row{sx, sx2, sx3}, Row{sx2, sx3, sx4}};
        for (int col = 0; col < 3; ++col) {
            int best = col;  // the largest absolute value, the earliest row on ties
            for (int r = col + 1; r < 3; ++r)
                if (std::fabs(a[r][col]) > std::fabs(a[best][col])) best = r;
            swap_[col] = best;
            std::swap(a[col], a[best]);
            if (std::fabs(a[col][col]) < 1e-12) return;  // near-singular: all coefficients 0
            for (int r = col + 1; r < 3; ++r) {
                const double f = a[r][col] / a[col][col];
                factor_[r][col] = f;
                for (int k = col; k < 3; ++k) a[r][k] -= f * a[col][k];
            }
        }
        upper_ = a;
        solvable_ = true;
    }

    // c2 of the parabola whose right-hand side is (sum y, sum x*y, sum x^2*y).
    double curvature_coefficient(Row rhs) const {
        if (!solvable_) return 0.0;
        for (int col = 0; col < 3; ++col) {
            std::swap(rhs[col], rhs[swap_[col]]);
            for (int r = col + 1; r < 3; ++r) rhs[r] -= factor_[r][col] * rhs[col];
        }
        // Back substitution starts with c2, the only coefficient the detector needs.
        return rhs[2] / upper_[2][2];
    }

private:
    bool solvable_ = false;
    std::array<int, 3> swap_{};
    std::array<Row, 3> factor_{}, upper_{};
};

}  // namespace

error::SeriesResult rounding_internal(View opens, View highs, View lows, View closes, double curvature_tolerance,
                                      bool bottom, std::uint32_t lookback) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const std::uint64_t n = opens.size(), window = lookback;
    Series out(n, 0.0);
    if (n < window + 2) return out;
    const ParabolaSolver solver(window);
    const double l2 = static_cast<double>(window) * static_cast<double>(window);
    const double points = static_cast<double>(window + 1);
    // The first bar tested is bar `window`; bar 0 (reached with a lookback of 0) has no
    // previous close to cross from.
    for (std::uint64_t v = std::max<std::uint64_t>(window, 1); v < n; ++v) {
        const std::uint64_t start = v - window;
        // The window sums in bar order, as the normal equations are built.
        double sy = 0.0, sxy = 0.0, sx2y = 0.0;
        for (std::uint64_t k = 0; k <= window; ++k) {
            const double x = static_cast<double>(k), y = closes[start + k];
            sy += y;
            sxy += x * y;
            sx2y += x * x * y;
        }
        const double curvature = solver.curvature_coefficient({sy, sxy, sx2y}) * l2 / (sy / points);
        const double rim = (closes[start] + closes[v]) / 2.0;
        if (bottom) {
            if (curvature < curvature_tolerance) continue;  // a NaN curvature does not skip
            if (closes[v - 1] <= rim && closes[v] > rim) out[v] = 1.0;
        } else {
            if (curvature > -curvature_tolerance) continue;
            if (closes[v - 1] >= rim && closes[v] < rim) out[v] = -1.0;
        }
    }
    return out;
}

}  // namespace indicators_core::patterns::rounding
