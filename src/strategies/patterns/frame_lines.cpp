/*
 * Builds the price spans, with absent opens, highs and lows taken from the closes, and turns a
 * detector result into signals or passes its error on.
 */
#include "strategies/patterns/frame_lines.h"

#include "strategies/utils/signals.h"

namespace strategies_core::patterns::frame_lines {

Prices prices_of(const registry::StrategyInput& input) {
    using utils::contract::series_or_closes;
    return {series_or_closes(input.opens, input), series_or_closes(input.highs, input),
            series_or_closes(input.lows, input), input.closes};
}

error::Result<registry::Signals> signals_of(const indicators_core::error::SeriesResult& pattern) {
    if (!pattern) return std::unexpected(error::StrategyError(pattern.error()));
    registry::Signals signals;
    // Reserving once avoids regrowth while one signal is pushed per value.
    signals.reserve(pattern->size());
    for (double d : *pattern) signals.push_back(utils::signals::pattern_value_to_signal(d));
    return signals;
}

}  // namespace strategies_core::patterns::frame_lines
