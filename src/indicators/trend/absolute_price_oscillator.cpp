#include "indicators/trend/absolute_price_oscillator.h"

#include <cmath>
#include <limits>

namespace indicators_core::trend::absolute_price_oscillator {

error::SeriesResult absolute_price_oscillator(View values, std::optional<std::uint32_t> fast,
                                              std::optional<std::uint32_t> slow) {
    const std::size_t f = fast.value_or(14);
    const std::size_t s = slow.value_or(30);
    if (f == 0 || s == 0) return std::unexpected(error::IndicatorError::invalid_period(0));

    Series out = internal::ema::ema_internal(values, f);
    const Series slow_ema = internal::ema::ema_internal(values, s);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::isnan(slow_ema[i]) ? std::numeric_limits<double>::quiet_NaN() : out[i] - slow_ema[i];
    return out;
}

}  // namespace indicators_core::trend::absolute_price_oscillator
