/*
 * Runs the percentage price oscillator's EMA-oscillator pass over volumes, but without a period
 * check or a NaN guard on the line function, so it never fails.
 */
#include "indicators/momentum/percentage_volume_oscillator.h"

#include "indicators/momentum/ema_oscillator.h"

namespace indicators_core::momentum::percentage_volume_oscillator {

error::Written percentage_volume_oscillator_into(View volumes,
                                                 const std::optional<PercentageVolumeOscillatorConfig>& config,
                                                 double* pvo, double* signal, double* histogram) {
    const PercentageVolumeOscillatorConfig c = config.value_or(PercentageVolumeOscillatorConfig{});
    const ema_oscillator::Periods p{c.fastPeriod.value_or(12), c.slowPeriod.value_or(26), c.signalPeriod.value_or(9)};
    // percent_of_slow is passed bare, so a zero slow average yields 0.0 even where the fast
    // average is still NaN.
    const ema_oscillator::Seen seen =
        ema_oscillator::ema_oscillator_into(volumes, p, true, ema_oscillator::percent_of_slow, pvo, signal, histogram);
    return seen.finite_results ? error::Written::Finite : error::Written::Unchecked;
}

PercentageVolumeOscillatorResult percentage_volume_oscillator(
    View volumes, const std::optional<PercentageVolumeOscillatorConfig>& config) {
    const std::size_t n = volumes.size();
    PercentageVolumeOscillatorResult r{Series(n), Series(n), Series(n)};
    // The Written flag is dropped; this form returns only the series.
    percentage_volume_oscillator_into(volumes, config, r.pvo_result.data(), r.signal_period.data(), r.histogram.data());
    return r;
}

}  // namespace indicators_core::momentum::percentage_volume_oscillator
