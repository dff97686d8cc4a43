/*
 * Computes the RSI in one buffer: a seed pass averages the gains and losses of moves 1 to p, then
 * a smoothing pass from p - 1 on updates both averages and writes each value; rsi allocates the
 * series and delegates.
 */
#include "indicators/momentum/rsi.h"

#include <algorithm>
#include <limits>

#include "indicators/internal/pick.h"

namespace indicators_core::momentum::rsi {
namespace {

using internal::greater_else;

// The value of a zero average loss: 100 - 100 / (100 + 1).
constexpr double kZeroLoss = 99.00990099009901;

}  // namespace

void rsi_into(View values, std::optional<std::uint32_t> period, double* out) {
    const std::size_t n = values.size();
    const std::size_t p = period.value_or(14);
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // p >= 2 makes the first smoothed move p - 1 at least 1, and n > p guarantees the seed moves
    // exist.
    if (p < 2 || n <= p) {
        std::fill_n(out, n, nan);
        return;
    }
    const double* v = values.data();
    // The move split without a branch: max(d, 0) and max(-d, 0), where a NaN move gives 0.0 to both.
    auto gain = [v](std::size_t i) { return greater_else(v[i] - v[i - 1], 0.0); };
    auto loss = [v](std::size_t i) { return greater_else(v[i - 1] - v[i], 0.0); };

    const double pd = static_cast<double>(p);
    double sum_gain = 0.0, sum_loss = 0.0;
    for (std::size_t i = 1; i <= p; ++i) {
        sum_gain += gain(i);
        sum_loss += loss(i);
    }
    double avg_gain = sum_gain / pd, avg_loss = sum_loss / pd;
    const double a = 1.0 / pd, b = 1.0 - a;

    std::fill_n(out, p - 1, nan);
    // For p = 2 and values 1, 2, 1, the seed averages are 0.5 and 0.5; at position 1 the gain of 1
    // gives 0.75 and 0.25, so out[1] = 100 - 100 / 4 = 75.
    for (std::size_t i = p - 1; i < n; ++i) {
        avg_gain = avg_gain * b + gain(i) * a;
        avg_loss = avg_loss * b + loss(i) * a;
        out[i] = avg_loss == 0.0 ? kZeroLoss : 100.0 - 100.0 / (avg_gain / avg_loss + 1.0);
    }
}

Series rsi(View values, std::optional<std::uint32_t> period) {
    Series out(values.size());
    rsi_into(values, period, out.data());
    return out;
}

}  // namespace indicators_core::momentum::rsi
