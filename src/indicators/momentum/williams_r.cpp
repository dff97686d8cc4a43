#include "indicators/momentum/williams_r.h"

#include <cmath>

#include "indicators/internal/clones.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::momentum::williams_r {
namespace {

// The line in place of the highest highs. No recurrence, so it vectorises.
HEXLORIN_CLONES void to_line(const double* close, double* hh_to_line, const double* ll, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const double hh = hh_to_line[i];
        const double range = hh - ll[i];
        hh_to_line[i] = std::fabs(range) > 1e-10 ? (hh - close[i]) / range * -100.0 : 0.0;
    }
}

}  // namespace

error::Result<void> williams_r_into(View highs, View lows, View closes, std::optional<std::uint32_t> period,
                                    double* out) {
    const std::size_t p = period.value_or(14);
    if (p == 0) return std::unexpected(error::IndicatorError::invalid_period(0));
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::size_t n = highs.size();
    trend::moving_max::moving_max_into(highs, p, out);
    Series lowest(n);
    trend::moving_min::moving_min_into(lows, p, lowest.data());
    to_line(closes.data(), out, lowest.data(), n);
    return {};
}

error::SeriesResult williams_r(View highs, View lows, View closes, std::optional<std::uint32_t> period) {
    return error::series_filled(highs.size(), [&](double* out) { return williams_r_into(highs, lows, closes, period, out); });
}

}  // namespace indicators_core::momentum::williams_r
