#pragma once
// What the chart-pattern strategies share: the four price series (opens, highs and lows fall
// back to the closes when absent), their length check, and the turning of a detector's pattern
// series into one signal per bar.
//
// The lengths are compared before any short-input shortcut, so series of unequal length are
// always an error and a successful run returns one signal per close.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "indicators/error.h"
#include "strategies/error.h"
#include "strategies/types.h"

namespace strategies_core::patterns::frame {

using View = std::span<const double>;

struct Bars {
    View opens, highs, lows, closes;
};

// The input's series, each absent one replaced by the closes.
Bars bars_of(const registry::StrategyInput& input);

// The detectors' LengthMismatch for the first of highs, lows and closes (positions 1 to 3) whose
// length differs from that of the opens; nothing when all four agree.
std::optional<error::StrategyError> check_lengths(const Bars& bars);

// signal[i] = pattern_value_to_signal(pattern[i]) for every bar.
registry::Signals to_signals(View pattern);

// Two detector runs joined bar by bar: 1 where the bullish series is above 0.5, else -1 where the
// bearish series is below -0.5, else 0 (the bullish form wins a bar confirmed both ways).
registry::Signals join(View bullish, View bearish);

// The runner of a detector that checks the lengths of its series itself: no length check and no
// least length here; `detect` takes the Bars and returns an indicators_core::error::SeriesResult,
// whose series becomes the signals.
template <class Detect>
error::Result<registry::Signals> run_detector(const registry::StrategyInput& input, Detect detect) {
    auto pattern = detect(bars_of(input));
    if (!pattern) return std::unexpected(error::StrategyError(pattern.error()));
    return to_signals(*pattern);
}

// The single-detector runner after its configuration is read: length check, then `n` zeros when
// there are fewer than `minimum` closes, else the detector's series as signals. `detect` takes the
// Bars and returns an indicators_core::error::SeriesResult.
template <class Detect>
error::Result<registry::Signals> run_single(const registry::StrategyInput& input, std::uint64_t minimum,
                                            Detect detect) {
    const Bars bars = bars_of(input);
    if (auto failure = check_lengths(bars)) return std::unexpected(*failure);
    const std::size_t n = bars.closes.size();
    if (n < minimum) return registry::Signals(n, 0);
    auto pattern = detect(bars);
    if (!pattern) return std::unexpected(error::StrategyError(pattern.error()));
    return to_signals(*pattern);
}

// As run_single with a bullish and a bearish detector run (`detect(bars, bullish)`), joined.
// The bearish run goes first when `bearish_first`; either way the first failure ends the run.
template <class Detect>
error::Result<registry::Signals> run_pair(const registry::StrategyInput& input, std::uint64_t minimum,
                                          bool bearish_first, Detect detect) {
    const Bars bars = bars_of(input);
    if (auto failure = check_lengths(bars)) return std::unexpected(*failure);
    const std::size_t n = bars.closes.size();
    if (n < minimum) return registry::Signals(n, 0);
    auto first = detect(bars, !bearish_first);
    if (!first) return std::unexpected(error::StrategyError(first.error()));
    auto second = detect(bars, bearish_first);
    if (!second) return std::unexpected(error::StrategyError(second.error()));
    return bearish_first ? join(*second, *first) : join(*first, *second);
}

}  // namespace strategies_core::patterns::frame
