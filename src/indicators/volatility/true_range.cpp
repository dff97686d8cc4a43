#include "indicators/volatility/true_range.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "indicators/internal/clones.h"
#include "indicators/internal/true_range.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::volatility::true_range {
namespace {

// 1 when x is NaN or infinite (every exponent bit set), else 0; integer steps only, so a
// loop can OR it over many values in vector registers.
inline std::uint64_t non_finite_bit(double x) {
    return (((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7ffu) + 1u) >> 11;
}

// The true range of n >= 1 bars, as tr_internal computes it, in the same pass that looks at
// every high, low and close for a NaN or infinity (one read of the inputs instead of four) and
// at every range for an infinity. Bit 0 of the result: some input is not finite; bit 1: some
// range is not finite.
HEXLORIN_CLONES std::uint64_t checked_true_range(const double* h, const double* l, const double* c, std::size_t n,
                                                 double* out) {
    std::uint64_t bad_input = non_finite_bit(h[0]) | non_finite_bit(l[0]) | non_finite_bit(c[0]);
    double r = h[0] - l[0];
    out[0] = r;
    std::uint64_t bad_range = non_finite_bit(r);
    for (std::size_t i = 1; i < n; ++i) {
        bad_input |= non_finite_bit(h[i]) | non_finite_bit(l[i]) | non_finite_bit(c[i]);
        r = internal::true_range::bar_range(h[i], l[i], c[i - 1]);
        bad_range |= non_finite_bit(r);
        out[i] = r;
    }
    return bad_input | (bad_range << 1);
}

}  // namespace

error::Result<bool> tr_into(View highs, View lows, View closes, double* out) {
    using error::IndicatorError;
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    if (highs.empty()) return true;
    const std::uint64_t bad = checked_true_range(highs.data(), lows.data(), closes.data(), highs.size(), out);
    if (bad & 1u) return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));
    return (bad & 2u) == 0;
}

error::SeriesResult tr(View highs, View lows, View closes) {
    Series out(highs.size());
    if (auto done = tr_into(highs, lows, closes, out.data()); !done) return std::unexpected(std::move(done.error()));
    return out;
}

}  // namespace indicators_core::volatility::true_range
