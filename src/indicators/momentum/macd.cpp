#include "indicators/momentum/macd.h"

#include "indicators/momentum/ema_oscillator.h"

namespace indicators_core::momentum::macd {

error::Result<error::Written> macd_into(View values, const std::optional<MACDConfig>& config, double* macd,
                                        double* signal, double* histogram) {
    using error::IndicatorError;
    const MACDConfig c = config.value_or(MACDConfig{});
    const ema_oscillator::Periods p{c.fastPeriod.value_or(12), c.slowPeriod.value_or(26), c.signalPeriod.value_or(9)};
    if (p.fast == 0 || p.slow == 0 || p.signal == 0) return std::unexpected(IndicatorError::invalid_period(0));
    // The values are checked in the same pass that computes the lines (a separate scan would
    // read them twice); a non-finite value fails the call once the pass is over.
    const ema_oscillator::Seen seen = ema_oscillator::ema_oscillator_into(
        values, p, false, [](double f, double s) { return f - s; }, macd, signal, histogram);
    if (!seen.finite_values) return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));
    return seen.finite_results ? error::Written::Finite : error::Written::Unchecked;
}

error::Result<MACDResult> macd(View values, const std::optional<MACDConfig>& config) {
    const std::size_t n = values.size();
    return error::filled(MACDResult{Series(n), Series(n), Series(n)}, [&](MACDResult& r) {
        return macd_into(values, config, r.macd.data(), r.signal.data(), r.histogram.data());
    });
}

}  // namespace indicators_core::momentum::macd
