/*
 * Computes the price rate of change: positions with no value p steps back get 0.0, and the rest go
 * through a branch-free loop over two views offset by p. price_rate_of_change wraps the buffer
 * version with series_filled.
 */
#include "indicators/momentum/rate_of_change.h"

#include <algorithm>

#include "indicators/internal/clones.h"

namespace indicators_core::momentum::price_rate_of_change {
namespace {

// No recurrence, so it vectorises.
HEXLORIN_CLONES void changes(const double* now, const double* before, std::size_t count, double* out) {
    for (std::size_t i = 0; i < count; ++i) out[i] = (now[i] / before[i] + -1.0) * 100.0;
}

}  // namespace

error::Result<void> price_rate_of_change_into(View values, std::optional<std::uint32_t> period, double* out) {
    const std::size_t p = period.value_or(3);
    if (p == 0) return std::unexpected(error::IndicatorError::invalid_period(0));
    const std::size_t n = values.size();
    const std::size_t warm = std::min(p, n);
    // min(p, n) keeps a series no longer than p from being filled past its end.
    std::fill_n(out, warm, 0.0);
    // With p = 3 and values 10, 11, 12, 15, out[3] = (15 / 10 - 1) * 100 = 50.
    if (n > p) changes(values.data() + p, values.data(), n - p, out + p);
    return {};
}

error::SeriesResult price_rate_of_change(View values, std::optional<std::uint32_t> period) {
    return error::series_filled(values.size(),
                                [&](double* out) { return price_rate_of_change_into(values, period, out); });
}

}  // namespace indicators_core::momentum::price_rate_of_change
