#include "indicators/volatility/average_true_range.h"

#include <algorithm>

#include "indicators/internal/clones.h"
#include "indicators/internal/stages.h"
#include "indicators/internal/true_range.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::volatility::average_true_range {
namespace {

constexpr std::size_t kBlock = 512;

// out[i] for i in [from, to), from >= 1: the true range of bar i. Branch-free, so it
// vectorises; a scalar loop would branch on the comparisons of unpredictable data.
HEXLORIN_CLONES void bar_ranges(const double* h, const double* l, const double* c, std::size_t from, std::size_t to,
                                double* out) {
    for (std::size_t i = from; i < to; ++i) out[i] = internal::true_range::bar_range(h[i], l[i], c[i - 1]);
}

}  // namespace

error::Result<void> atr_into(View highs, View lows, View closes, const std::optional<ATRConfig>& config,
                             double* tr_line, double* atr_line) {
    using error::IndicatorError;
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::size_t period = config ? config->period.value_or(14) : 14;
    if (period == 0) return std::unexpected(IndicatorError::invalid_period(0));

    const std::size_t n = highs.size();
    if (n == 0) return {};
    // tr_internal and rma_internal in one pass over the bars, a block at a time: the block's
    // true ranges in one vectorised loop, then Wilder's average over them while they are
    // still in cache.
    internal::stages::RmaStage average(period);
    tr_line[0] = highs[0] - lows[0];
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t end = std::min(n, start + kBlock);
        bar_ranges(highs.data(), lows.data(), closes.data(), std::max<std::size_t>(start, 1), end, tr_line);
        for (std::size_t i = start; i < end; ++i) atr_line[i] = average.push(tr_line[i]);
    }
    return {};
}

error::Result<ATRResult> atr(View highs, View lows, View closes, const std::optional<ATRConfig>& config) {
    return error::filled(ATRResult{Series(highs.size()), Series(highs.size())}, [&](ATRResult& r) {
        return atr_into(highs, lows, closes, config, r.tr_line.data(), r.atr_line.data());
    });
}

}  // namespace indicators_core::volatility::average_true_range
