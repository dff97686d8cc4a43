#include "indicators/volatility/donchian_channel.h"

#include <cmath>
#include <cstddef>

namespace indicators_core::volatility::donchian_channel {

namespace {

// Whether every close is finite and within +-2^1022, so that no sum of two of them overflows:
// one pass, lane by lane without a branch (x * 0.0 is NaN exactly when x is not finite).
bool finite_within_half_range(View closes) {
    constexpr std::size_t lanes = 8;
    const std::size_t n = closes.size();
    const double* x = closes.data();
    double check[lanes] = {}, largest[lanes] = {};
    std::size_t i = 0;
    for (; i + lanes <= n; i += lanes)
        for (std::size_t l = 0; l < lanes; ++l) {
            check[l] = check[l] + x[i + l] * 0.0;
            const double a = std::fabs(x[i + l]);
            largest[l] = largest[l] < a ? a : largest[l];
        }
    bool ok = true;
    for (; i < n; ++i) ok = ok && std::fabs(x[i]) <= 0x1p1022;
    for (std::size_t l = 0; l < lanes; ++l) ok = ok && !std::isnan(check[l]) && largest[l] <= 0x1p1022;
    return ok;
}

}  // namespace

error::Result<error::Written> dc_into(View closes, std::optional<std::uint32_t> period, double* upper, double* middle,
                                      double* lower) {
    using error::IndicatorError;
    const std::size_t n = closes.size();
    if (n == 0) return std::unexpected(IndicatorError::invalid_input("Closings array cannot be empty"));
    const std::size_t p = period.value_or(4);
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));
    // Closes within half the double range cannot make the middle overflow; only outside it is
    // the middle looked at once it is written (the extremes are closes, so finite).
    const bool bounded = finite_within_half_range(closes);
    if (!bounded && first_non_finite(closes) != n)
        return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));
    // Both extremes and the middle in one pass that writes the three lines as it goes.
    utils::rolling::window_channel_into(closes, p, upper, middle, lower);
    return bounded || first_non_finite({middle, n}) == n ? error::Written::Finite : error::Written::Unchecked;
}

error::Result<BBResult> dc(View closes, std::optional<std::uint32_t> period) {
    const std::size_t n = closes.size();
    return error::filled(BBResult{Series(n), Series(n), Series(n)}, [&](BBResult& r) {
        return dc_into(closes, period, r.upper.data(), r.middle.data(), r.lower.data());
    });
}

}  // namespace indicators_core::volatility::donchian_channel
