#include "indicators/trend/typical_price.h"

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::typical_price {

error::SeriesResult typical_price(View highs, View lows, View closes) {
    using error::IndicatorError;
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    for (View s : {highs, lows, closes})
        if (first_non_finite(s) != s.size()) return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));

    const std::size_t n = highs.size();
    Series out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = typical_price_of(highs[i], lows[i], closes[i]);
    return out;
}

}  // namespace indicators_core::trend::typical_price
