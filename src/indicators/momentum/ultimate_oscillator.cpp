#include "indicators/momentum/ultimate_oscillator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "indicators/internal/zero_aware_sum.h"

namespace indicators_core::momentum::ultimate_oscillator {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The smaller operand; a NaN operand yields to the other.
double smaller(double a, double b) { return a < b ? a : (std::isnan(b) ? a : b); }

// One window: the two sums and the ratio of their averages.
struct Window {
    std::size_t p;
    double divisor;
    internal::ZeroAwareSum pressure, range;

    explicit Window(std::size_t period) : p(period), divisor(static_cast<double>(period)) {}

    double step(const double* bp, const double* tr, std::size_t i) {
        pressure.step(bp, i, p);
        range.step(tr, i, p);
        if (i + 1 < p) return NaN;
        const double a = pressure.sum() / divisor, t = range.sum() / divisor;
        if (t != 0.0) return a / t;  // a NaN average on either side gives NaN
        return std::isnan(a) ? NaN : 0.0;
    }
};

}  // namespace

void ultimate_oscillator_into(View highs, View lows, View closes,
                              const std::optional<UltimateOscillatorConfig>& config, double* out) {
    const UltimateOscillatorConfig c = config.value_or(UltimateOscillatorConfig{});
    const std::size_t p1 = c.period1.value_or(7), p2 = c.period2.value_or(14), p3 = c.period3.value_or(28);
    const std::size_t n = highs.size();
    if (n == 0) return;
    if (std::min({p1, p2, p3}) == 0 || std::max({p1, p2, p3}) > n) {
        std::fill_n(out, n, NaN);
        return;
    }
    // Buying pressure: close minus the true low (the smaller of the low and the previous close).
    Series bp(n);
    bp[0] = closes[0] - smaller(lows[0], closes[0]);
    for (std::size_t i = 1; i < n; ++i) bp[i] = closes[i] - smaller(lows[i], closes[i - 1]);
    const Series tr = internal::true_range::tr_internal(highs, lows, closes);

    // The six averages are running sums over one pass.
    Window w1(p1), w2(p2), w3(p3);
    for (std::size_t i = 0; i < n; ++i) {
        const double r1 = w1.step(bp.data(), tr.data(), i);
        const double r2 = w2.step(bp.data(), tr.data(), i);
        const double r3 = w3.step(bp.data(), tr.data(), i);
        out[i] = ((r1 * 4.0 + r2 * 2.0) + r3) * 100.0 / 7.0;
    }
}

Series ultimate_oscillator(View highs, View lows, View closes, const std::optional<UltimateOscillatorConfig>& config) {
    if (lows.size() != highs.size() || closes.size() != highs.size()) return {};
    Series out(highs.size());
    ultimate_oscillator_into(highs, lows, closes, config, out.data());
    return out;
}

}  // namespace indicators_core::momentum::ultimate_oscillator
