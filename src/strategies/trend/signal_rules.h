#pragma once
// The signal loops the crossing strategies share: nothing before the first tested bar, then a
// buy on a crossing above and a sell on a crossing below (the buy test first).
#include <cstddef>
#include <span>

#include "strategies/types.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/signals.h"

namespace strategies_core::trend::rules {

// `bars` signals: 0 before `first_bar`, then 1 where `a` crosses above `b`, else -1 where it
// crosses below, else 0.
inline registry::Signals crossing_signals(std::span<const double> a, std::span<const double> b, std::size_t bars,
                                          std::size_t first_bar) {
    return utils::bar_rules::signals_from(bars, first_bar, [&](std::size_t t) {
        return utils::bar_rules::buy_else_sell(utils::signals::crosses_above(a, b, t),
                                               utils::signals::crosses_below(a, b, t));
    });
}

// The same against a constant level.
inline registry::Signals level_crossing_signals(std::span<const double> series, double level, std::size_t bars,
                                                std::size_t first_bar) {
    using utils::signals::Through;
    return utils::signals::level_cross_signals(series, bars, first_bar, Through::up, level, Through::down, level);
}

// `bars` signals: 0 before `first_bar` (and at bar 0), then 1 where the series rose from the
// previous bar, -1 where it fell, else 0 (equal values or a NaN on either bar).
inline registry::Signals direction_signals(std::span<const double> series, std::size_t bars, std::size_t first_bar) {
    return utils::bar_rules::signals_from(bars, first_bar, [&](std::size_t t) {
        if (t == 0 || t >= series.size()) return 0;
        return series[t] > series[t - 1] ? 1 : (series[t] < series[t - 1] ? -1 : 0);
    });
}

// `bars` signals: 0 before `first_bar` (and at bar 0), then 1 where the change from the
// previous bar (a plain difference) exceeds `threshold`, -1 where it is below -threshold, else
// 0 (a NaN change gives 0).
inline registry::Signals change_signals(std::span<const double> series, double threshold, std::size_t bars,
                                        std::size_t first_bar) {
    return utils::bar_rules::signals_from(bars, first_bar, [&](std::size_t t) {
        if (t == 0 || t >= series.size()) return 0;
        const double change = series[t] - series[t - 1];
        return change > threshold ? 1 : (change < -threshold ? -1 : 0);
    });
}

}  // namespace strategies_core::trend::rules
