/*
 * Builds the percentage price oscillator on the shared EMA-oscillator pass, which computes both
 * averages, the percent line, its signal and the histogram in one go. The periods are defaulted
 * and checked before that pass, and the line function is guarded so NaN averages give NaN.
 * percentage_price_oscillator allocates three series and lets error::filled run the buffer
 * version.
 */
#include "indicators/momentum/percentage_price_oscillator.h"

#include <cmath>
#include <limits>

#include "indicators/momentum/ema_oscillator.h"

namespace indicators_core::momentum::percentage_price_oscillator {

error::Result<error::Written> percentage_price_oscillator_into(
    View values, const std::optional<PercentagePriceOscillatorConfig>& config, double* ppo, double* signal,
    double* histogram) {
    const PercentagePriceOscillatorConfig c = config.value_or(PercentagePriceOscillatorConfig{});
    const ema_oscillator::Periods p{c.fastPeriod.value_or(12), c.slowPeriod.value_or(26), c.signalPeriod.value_or(9)};
    // Rejected before any buffer is touched, which is why a failing call writes nothing.
    if (p.fast == 0 || p.slow == 0 || p.signal == 0) return std::unexpected(error::IndicatorError::invalid_period(0));
    // NaN wherever either average is NaN, also where the slow one is 0.0.
    auto line = [](double f, double s) {
        return std::isnan(f) || std::isnan(s) ? std::numeric_limits<double>::quiet_NaN()
                                              : ema_oscillator::percent_of_slow(f, s);
    };
    const ema_oscillator::Seen seen =
        ema_oscillator::ema_oscillator_into(values, p, true, line, ppo, signal, histogram);
    // There is no InvalidInput path: a NaN or infinite value only shows up as Written::Unchecked.
    return seen.finite_results ? error::Written::Finite : error::Written::Unchecked;
}

error::Result<PercentagePriceOscillatorResult> percentage_price_oscillator(
    View values, const std::optional<PercentagePriceOscillatorConfig>& config) {
    const std::size_t n = values.size();
    return error::filled(PercentagePriceOscillatorResult{Series(n), Series(n), Series(n)},
                         [&](PercentagePriceOscillatorResult& r) {
                             return percentage_price_oscillator_into(values, config, r.ppo_result.data(),
                                                                     r.signal.data(), r.histogram.data());
                         });
}

}  // namespace indicators_core::momentum::percentage_price_oscillator
