#include "indicators/volatility/annualized_volatility.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "indicators/internal/clones.h"

namespace indicators_core::volatility::annualized_volatility {
namespace {

// Four positions side by side (one AVX2 register, two SSE2 registers in the baseline build);
// each lane rounds exactly as the scalar operations do.
typedef double Vec __attribute__((vector_size(32)));

// ss[i] = (r[0] - mean[i])^2 + ... + (r[i-1] - mean[i])^2, added to 0.0 in index order, for
// every position i in [from, to). Sixteen consecutive positions share the returns before the
// first of them: those terms are added in all sixteen lanes at once, then each position adds
// its own few remaining terms, still in index order.
HEXLORIN_CLONES void squared_deviations(const double* r, const double* mean, std::size_t from, std::size_t to,
                                        double* ss) {
    constexpr std::size_t lanes = 16, width = 4;
    std::size_t i = from;
    for (; i + lanes <= to; i += lanes) {
        Vec m[lanes / width], acc[lanes / width] = {};
        std::memcpy(m, mean + i, sizeof m);
        for (std::size_t j = 0; j < i; ++j)
            for (std::size_t c = 0; c < lanes / width; ++c) {
                const Vec d = r[j] - m[c];
                acc[c] = acc[c] + d * d;
            }
        double sums[lanes];
        std::memcpy(sums, acc, sizeof sums);
        for (std::size_t k = 0; k < lanes; ++k) {
            double s = sums[k];
            for (std::size_t j = i; j < i + k; ++j) {
                const double d = r[j] - mean[i + k];
                s = s + d * d;
            }
            ss[i + k] = s;
        }
    }
    for (; i < to; ++i) {
        double s = 0.0;
        for (std::size_t j = 0; j < i; ++j) {
            const double d = r[j] - mean[i];
            s = s + d * d;
        }
        ss[i] = s;
    }
}

}  // namespace

// Every bar is defined over the whole expanding window in two passes: the mean of the returns
// (summed in index order), then the sum of squared deviations from that mean (in index order).
// The returns are formed once, and the mean's sum at bar i is the one at bar i - 1 plus one
// more return, added in the same order as a fresh sum; the deviations depend on each bar's own
// mean and are summed afresh.
void annualized_volatility_into(View values, std::optional<std::uint32_t> periods, double* out) {
    const std::size_t n = values.size();
    std::fill_n(out, std::min<std::size_t>(n, 2), 0.0);
    if (n < 3) return;
    const double factor = periods ? std::sqrt(static_cast<double>(*periods)) : 15.874507866387544;

    Series r(n - 1);
    for (std::size_t j = 0; j + 1 < n; ++j) r[j] = std::log(values[j + 1] / values[j]);
    // A return that is not finite makes the spread of every window holding it NaN, so 0.0:
    // bars from first_bad + 1 on need no work.
    const std::size_t first_bad = first_non_finite(r);
    const std::size_t end = std::min(n, first_bad + 1);
    std::fill(out + std::max<std::size_t>(end, 2), out + n, 0.0);
    if (end <= 2) return;

    // Each bar's mean, then its sum of squared deviations in `out`, then the volatility.
    Series mean(end);
    double sum = r[0];
    for (std::size_t i = 2; i < end; ++i) {
        sum = sum + r[i - 1];
        mean[i] = sum / static_cast<double>(i);
    }
    squared_deviations(r.data(), mean.data(), 2, end, out);
    for (std::size_t i = 2; i < end; ++i) {
        const double v = std::sqrt(out[i] / static_cast<double>(i - 1)) * factor;
        out[i] = std::isnan(v) ? 0.0 : v;
    }
}

error::SeriesResult annualized_volatility(View values, std::optional<std::uint32_t> periods) {
    Series out(values.size());
    annualized_volatility_into(values, periods, out.data());
    return out;
}

}  // namespace indicators_core::volatility::annualized_volatility
