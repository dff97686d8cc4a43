#include "indicators/momentum/ultimate_oscillator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "indicators/internal/clones.h"
#include "indicators/internal/zero_aware_sum.h"

namespace indicators_core::momentum::ultimate_oscillator {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Buying pressure: close minus the true low, the smaller of the low and the previous close (the
// first bar's own close), a NaN operand yielding to the other. No recurrence: it vectorises.
HEXLORIN_CLONES void buying_pressure(const double* low, const double* close, std::size_t n, double* bp) {
    auto smaller = [](double a, double b) { return a < b ? a : (b != b ? a : b); };
    bp[0] = close[0] - smaller(low[0], close[0]);
    for (std::size_t i = 1; i < n; ++i) bp[i] = close[i] - smaller(low[i], close[i - 1]);
}

// Four lanes: one AVX2 register, or two SSE2 registers in the baseline build; each lane rounds
// as the scalar operation does. Vectors never cross a call (always inlined, or by reference):
// their by-value calling convention differs between the two builds.
typedef double Vec __attribute__((vector_size(32)));
typedef long long Mask __attribute__((vector_size(32)));

[[gnu::always_inline]] inline void load(Vec& to, const double* p) { std::memcpy(&to, p, sizeof to); }
[[gnu::always_inline]] inline void load(double& to, const double* p) { to = *p; }

// Whether every value is a number of at least 0 (infinity included).
HEXLORIN_CLONES bool non_negative(const double* x, std::size_t n) {
    std::size_t i = 0;
    Mask ok = {-1, -1, -1, -1};
    for (; i + 4 <= n; i += 4) {
        Vec v;
        load(v, x + i);
        ok &= v >= 0.0;
    }
    bool all = ok[0] && ok[1] && ok[2] && ok[3];
    for (; i < n; ++i) all = all && x[i] >= 0.0;
    return all;
}

// The three window sums of a series without NaN or negative values: the running sums of the
// simple average (the entering value added before the leaving one is subtracted). The exact
// sum of such a window is zero exactly when the window holds no non-zero value, that is when
// the series' last non-zero value lies before the window.
class PlainSums {
public:
    void step(const double* x, std::size_t i, const std::size_t (&p)[3]) {
        const double v = x[i];
        last_nonzero_ = v != 0.0 ? static_cast<std::ptrdiff_t>(i) : last_nonzero_;
        for (std::size_t k = 0; k < 3; ++k) {
            sum_[k] = sum_[k] + v;
            if (i >= p[k]) sum_[k] = sum_[k] - x[i - p[k]];
        }
    }
    double sum(std::size_t k, std::size_t i, std::size_t p) const {
        return last_nonzero_ > static_cast<std::ptrdiff_t>(i) - static_cast<std::ptrdiff_t>(p) ? sum_[k] : 0.0;
    }

private:
    double sum_[3] = {0.0, 0.0, 0.0};
    std::ptrdiff_t last_nonzero_ = -1;
};

// The three window sums of any series.
class ExactSums {
public:
    void step(const double* x, std::size_t i, const std::size_t (&p)[3]) {
        for (std::size_t k = 0; k < 3; ++k) sums_[k].step(x, i, p[k]);
    }
    double sum(std::size_t k, std::size_t, std::size_t) const { return sums_[k].sum(); }

private:
    internal::ZeroAwareSum sums_[3];
};

constexpr std::size_t kBlock = 256;

// The ratio of two averages: 0 where the true-range average is 0 unless the pressure average
// is NaN. The quotient is taken in every case and then chosen, so lanes need no branch.
[[gnu::always_inline]] inline void ratio(double& a, double t) {
    const double q = a / t;
    a = t != 0.0 ? q : (a != a ? a : 0.0);
}
[[gnu::always_inline]] inline void ratio(Vec& a, const Vec& t) {
    const Vec q = a / t;
    const Vec zero = {0.0, 0.0, 0.0, 0.0};
    a = t != zero ? q : (a != a ? a : zero);
}

// The oscillator of one block from the six window sums (NaN during a window's warm-up): each
// sum divided by its period gives the average, as the simple average gives it.
template <class T>
[[gnu::always_inline]] inline void weigh(const double (&pressure)[3][kBlock], const double (&range)[3][kBlock],
                                         const double (&divisor)[3], std::size_t j, double* out) {
    T r[3];
    for (std::size_t k = 0; k < 3; ++k) {
        T t;
        load(r[k], &pressure[k][j]);
        load(t, &range[k][j]);
        r[k] = r[k] / divisor[k];
        t = t / divisor[k];
        ratio(r[k], t);
    }
    const T v = ((r[0] * 4.0 + r[1] * 2.0) + r[2]) * 100.0 / 7.0;
    std::memcpy(out, &v, sizeof v);
}

HEXLORIN_CLONES void combine(const double (&pressure)[3][kBlock], const double (&range)[3][kBlock],
                             const double (&divisor)[3], std::size_t len, double* out) {
    std::size_t j = 0;
    for (; j + 4 <= len; j += 4) weigh<Vec>(pressure, range, divisor, j, out + j);
    for (; j < len; ++j) weigh<double>(pressure, range, divisor, j, out + j);
}

// One pass over the bars: the six running sums side by side, the ratios a block at a time.
template <class PressureSums, class RangeSums>
void oscillate(const double* bp, const double* tr, std::size_t n, const std::size_t (&p)[3], double* out) {
    PressureSums pressure_sums;
    RangeSums range_sums;
    const double divisor[3] = {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
    double pressure[3][kBlock], range[3][kBlock];
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t len = std::min(kBlock, n - start);
        for (std::size_t j = 0; j < len; ++j) {
            const std::size_t i = start + j;
            pressure_sums.step(bp, i, p);
            range_sums.step(tr, i, p);
            for (std::size_t k = 0; k < 3; ++k) {
                const bool warm = i + 1 < p[k];
                pressure[k][j] = warm ? NaN : pressure_sums.sum(k, i, p[k]);
                range[k][j] = warm ? NaN : range_sums.sum(k, i, p[k]);
            }
        }
        combine(pressure, range, divisor, len, out + start);
    }
}

}  // namespace

void ultimate_oscillator_into(View highs, View lows, View closes,
                              const std::optional<UltimateOscillatorConfig>& config, double* out) {
    const UltimateOscillatorConfig c = config.value_or(UltimateOscillatorConfig{});
    const std::size_t p[3] = {c.period1.value_or(7), c.period2.value_or(14), c.period3.value_or(28)};
    const std::size_t n = highs.size();
    if (n == 0) return;
    if (std::min({p[0], p[1], p[2]}) == 0 || std::max({p[0], p[1], p[2]}) > n) {
        std::fill_n(out, n, NaN);
        return;
    }
    Series bp(n);
    buying_pressure(lows.data(), closes.data(), n, bp.data());
    const Series tr = internal::true_range::tr_internal(highs, lows, closes);

    // Bars whose pressure and range are never NaN nor negative (every consistent bar) take the
    // light sums; others the sums that settle mixed signs exactly.
    const bool plain_bp = non_negative(bp.data(), n), plain_tr = non_negative(tr.data(), n);
    if (plain_bp && plain_tr) oscillate<PlainSums, PlainSums>(bp.data(), tr.data(), n, p, out);
    else if (plain_bp) oscillate<PlainSums, ExactSums>(bp.data(), tr.data(), n, p, out);
    else if (plain_tr) oscillate<ExactSums, PlainSums>(bp.data(), tr.data(), n, p, out);
    else oscillate<ExactSums, ExactSums>(bp.data(), tr.data(), n, p, out);
}

Series ultimate_oscillator(View highs, View lows, View closes, const std::optional<UltimateOscillatorConfig>& config) {
    if (lows.size() != highs.size() || closes.size() != highs.size()) return {};
    Series out(highs.size());
    ultimate_oscillator_into(highs, lows, closes, config, out.data());
    return out;
}

}  // namespace indicators_core::momentum::ultimate_oscillator
