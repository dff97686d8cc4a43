#include "indicators/volatility/donchian_channel.h"

namespace indicators_core::volatility::donchian_channel {

error::Result<void> dc_into(View closes, std::optional<std::uint32_t> period, double* upper, double* middle,
                            double* lower) {
    using error::IndicatorError;
    const std::size_t n = closes.size();
    if (n == 0) return std::unexpected(IndicatorError::invalid_input("Closings array cannot be empty"));
    const std::size_t p = period.value_or(4);
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));
    if (first_non_finite(closes) != n) return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));

    utils::rolling::window_max_into(closes, p, upper);
    utils::rolling::window_min_into(closes, p, lower);
    for (std::size_t i = 0; i < n; ++i) middle[i] = (upper[i] + lower[i]) * 0.5;
    return {};
}

error::Result<BBResult> dc(View closes, std::optional<std::uint32_t> period) {
    const std::size_t n = closes.size();
    return error::filled(BBResult{Series(n), Series(n), Series(n)}, [&](BBResult& r) {
        return dc_into(closes, period, r.upper.data(), r.middle.data(), r.lower.data());
    });
}

}  // namespace indicators_core::volatility::donchian_channel
