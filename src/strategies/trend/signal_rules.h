#pragma once
// The signal loops the crossing strategies share: nothing before the first tested bar, then a
// buy on a crossing above and a sell on a crossing below (the buy test first).
#include <cstddef>
#include <span>

#include "strategies/types.h"
#include "strategies/utils/signals.h"

namespace strategies_core::trend::rules {

// `bars` signals: 0 before `first_bar`, then 1 where `a` crosses above `b`, else -1 where it
// crosses below, else 0.
inline registry::Signals crossing_signals(std::span<const double> a, std::span<const double> b, std::size_t bars,
                                          std::size_t first_bar) {
    registry::Signals signals;
    signals.reserve(bars);
    for (std::size_t t = 0; t < bars; ++t) {
        std::int8_t s = 0;
        if (t >= first_bar) {
            if (utils::signals::crosses_above(a, b, t)) s = 1;
            else if (utils::signals::crosses_below(a, b, t)) s = -1;
        }
        signals.push_back(s);
    }
    return signals;
}

// The same against a constant level.
inline registry::Signals level_crossing_signals(std::span<const double> series, double level, std::size_t bars,
                                                std::size_t first_bar) {
    registry::Signals signals;
    signals.reserve(bars);
    for (std::size_t t = 0; t < bars; ++t) {
        std::int8_t s = 0;
        if (t >= first_bar) {
            if (utils::signals::crosses_above_level(series, level, t)) s = 1;
            else if (utils::signals::crosses_below_level(series, level, t)) s = -1;
        }
        signals.push_back(s);
    }
    return signals;
}

// `bars` signals: 0 before `first_bar` (and at bar 0), then 1 where the series rose from the
// previous bar, -1 where it fell, else 0 (equal values or a NaN on either bar).
inline registry::Signals direction_signals(std::span<const double> series, std::size_t bars, std::size_t first_bar) {
    registry::Signals signals;
    signals.reserve(bars);
    for (std::size_t t = 0; t < bars; ++t) {
        std::int8_t s = 0;
        if (t >= first_bar && t > 0 && t < series.size()) {
            if (series[t] > series[t - 1]) s = 1;
            else if (series[t] < series[t - 1]) s = -1;
        }
        signals.push_back(s);
    }
    return signals;
}

// `bars` signals: 0 before `first_bar` (and at bar 0), then 1 where the change from the
// previous bar (a plain difference) exceeds `threshold`, -1 where it is below -threshold, else
// 0 (a NaN change gives 0).
inline registry::Signals change_signals(std::span<const double> series, double threshold, std::size_t bars,
                                        std::size_t first_bar) {
    registry::Signals signals;
    signals.reserve(bars);
    for (std::size_t t = 0; t < bars; ++t) {
        std::int8_t s = 0;
        if (t >= first_bar && t > 0 && t < series.size()) {
            const double change = series[t] - series[t - 1];
            if (change > threshold) s = 1;
            else if (change < -threshold) s = -1;
        }
        signals.push_back(s);
    }
    return signals;
}

}  // namespace strategies_core::trend::rules
