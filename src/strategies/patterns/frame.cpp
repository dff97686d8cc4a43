/*
 * Implements the helpers that the pattern strategies share, as declared in frame.h: building the
 * bars, checking their lengths, and turning detector series into signals.
 */
#include "strategies/patterns/frame.h"

#include <algorithm>

#include "indicators/utils/equal_lengths.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::patterns::frame {

Bars bars_of(const registry::StrategyInput& input) {
    using utils::contract::series_or_closes;
    return {series_or_closes(input.opens, input), series_or_closes(input.highs, input),
            series_or_closes(input.lows, input), input.closes};
}

std::optional<error::StrategyError> check_lengths(const Bars& bars) {
    // The detector library's mismatch error is wrapped into a StrategyError, so callers see one
    // error type.
    if (auto e = indicators_core::utils::length_mismatch({bars.opens, bars.highs, bars.lows, bars.closes}))
        return error::StrategyError(std::move(*e));
    return std::nullopt;
}

registry::Signals to_signals(View pattern) {
    // The loop assigns every slot, so no initial value is needed.
    registry::Signals out(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) out[i] = utils::signals::pattern_value_to_signal(pattern[i]);
    return out;
}

registry::Signals join(View bullish, View bearish) {
    // With 100 bullish and 98 bearish values, 98 signals come out.
    const std::size_t n = std::min(bullish.size(), bearish.size());
    registry::Signals out(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (bullish[i] > 0.5) out[i] = 1;
        else if (bearish[i] < -0.5) out[i] = -1;
    }
    return out;
}

}  // namespace strategies_core::patterns::frame
