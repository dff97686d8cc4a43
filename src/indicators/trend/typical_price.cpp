#include "indicators/trend/typical_price.h"

#include <algorithm>

#include "indicators/internal/clones.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::typical_price {
namespace {

HEXLORIN_CLONES void prices_of(const double* highs, const double* lows, const double* closes, std::size_t n,
                               double* out) {
    for (std::size_t i = 0; i < n; ++i) out[i] = typical_price_of(highs[i], lows[i], closes[i]);
}

}  // namespace

error::Result<void> typical_price_into(View highs, View lows, View closes, double* out) {
    using error::IndicatorError;
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);

    // One pass over the bars instead of a scan of every input first: a non-finite input always
    // gives a non-finite price, so only a block whose prices are not all finite needs the
    // inputs scanned (a price can also overflow from finite inputs; then it stands). Every
    // non-finite input fails with the same message, so where it lies does not matter.
    constexpr std::size_t block = 1024;
    const std::size_t n = highs.size();
    bool inputs_finite = false;
    for (std::size_t from = 0; from < n; from += block) {
        const std::size_t to = std::min(n, from + block);
        prices_of(highs.data() + from, lows.data() + from, closes.data() + from, to - from, out + from);
        if (!inputs_finite && first_non_finite({out + from, to - from}) != to - from) {
            for (View s : {highs, lows, closes})
                if (first_non_finite(s) != s.size())
                    return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));
            inputs_finite = true;
        }
    }
    return {};
}

error::SeriesResult typical_price(View highs, View lows, View closes) {
    return error::series_filled(highs.size(),
                                [&](double* out) { return typical_price_into(highs, lows, closes, out); });
}

}  // namespace indicators_core::trend::typical_price
