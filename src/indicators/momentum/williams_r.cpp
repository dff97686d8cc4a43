#include "indicators/momentum/williams_r.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "indicators/internal/clones.h"
#include "indicators/internal/lanes.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::momentum::williams_r {
namespace {

using internal::lanes::load;
using internal::lanes::to_magnitude;
using internal::lanes::Vec;

// The line at position i (T = Vec: i to i + 3). The quotient is taken in every case and then
// chosen, so lanes need no branch.
template <class T>
[[gnu::always_inline]] inline void line_at(const double* close, const double* highest, const double* lowest,
                                           std::size_t i, double* out) {
    T hh, ll, c;
    load(hh, highest + i);
    load(ll, lowest + i);
    load(c, close + i);
    const T range = hh - ll;
    const T line = (hh - c) / range * -100.0;
    T size = range;
    to_magnitude(size);
    const T v = size > 1e-10 ? line : T{};
    std::memcpy(out + i, &v, sizeof v);
}

// The line from the extremes (`out` may be `highest`).
HEXLORIN_CLONES void to_line(const double* close, const double* highest, const double* lowest, std::size_t n,
                             double* out) {
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) line_at<Vec>(close, highest, lowest, i, out);
    for (; i < n; ++i) line_at<double>(close, highest, lowest, i, out);
}

// Bars per chunk of the chunked pass.
constexpr std::size_t kChunk = 4096;

}  // namespace

error::Result<void> williams_r_into(View highs, View lows, View closes, std::optional<std::uint32_t> period,
                                    double* out) {
    const std::size_t p = period.value_or(14);
    if (p == 0) return std::unexpected(error::IndicatorError::invalid_period(0));
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::size_t n = highs.size();
    if (n <= kChunk || p > kChunk / 4) {  // one pass over the whole series
        trend::moving_max::moving_max_into(highs, p, out);
        Series lowest(n);
        trend::moving_min::moving_min_into(lows, p, lowest.data());
        to_line(closes.data(), out, lowest.data(), n, out);
        return {};
    }
    // Chunk by chunk, each with the p - 1 bars before it, so the extremes stay in cache and no
    // series-long buffer is needed: the extreme of a full window depends on the window alone,
    // and a chunk at the start has the same partial windows as the series.
    Series highest(kChunk + p - 1), lowest(kChunk + p - 1);
    for (std::size_t start = 0; start < n; start += kChunk) {
        const std::size_t from = start >= p - 1 ? start - (p - 1) : 0;
        const std::size_t end = std::min(n, start + kChunk), skip = start - from;
        trend::moving_max::moving_max_into(highs.subspan(from, end - from), p, highest.data());
        trend::moving_min::moving_min_into(lows.subspan(from, end - from), p, lowest.data());
        to_line(closes.data() + start, highest.data() + skip, lowest.data() + skip, end - start, out + start);
    }
    return {};
}

error::SeriesResult williams_r(View highs, View lows, View closes, std::optional<std::uint32_t> period) {
    return error::series_filled(highs.size(),
                                [&](double* out) { return williams_r_into(highs, lows, closes, period, out); });
}

}  // namespace indicators_core::momentum::williams_r
