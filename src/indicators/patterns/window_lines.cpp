/*
 * Supplies each bar's upper and lower trailing-window lines. The constructor finds the swing highs
 * and lows once. at() then moves each side's pivot range forward and refits only when that range
 * changed. Bars must be asked in ascending order, since first and end only ever grow.
 */
#include "indicators/patterns/window_lines.h"

#include <cmath>

namespace indicators_core::patterns::window_lines {

bool is_usable(const helpers::LineFit& fit, std::size_t points) {
    return std::isfinite(fit.line[0]) && std::isfinite(fit.line[1]) && (points == 0 || std::isfinite(fit.mean));
}

WindowLines::WindowLines(View highs, View lows, std::uint32_t lookback, std::uint32_t min_points)
    : highs_(highs), lows_(lows), lookback_(lookback), min_points_(min_points) {
    upper_.pivots = helpers::find_peaks_internal(highs, 1);
    lower_.pivots = helpers::find_troughs_internal(lows, 1);
}

bool WindowLines::advance(Side& side, View values, std::int64_t i) {
    // Signed: the window's lower bound i - lookback is negative for early bars.
    const std::int64_t after = i - lookback_;
    std::size_t first = side.first, end = side.end;
    while (first < side.pivots.size() && static_cast<std::int64_t>(side.pivots[first]) <= after) ++first;
    // After pivots that left the window are skipped, end can lag behind first; starting it at
    // first keeps count = end - first from wrapping.
    if (end < first) end = first;
    while (end < side.pivots.size() && static_cast<std::int64_t>(side.pivots[end]) < i) ++end;
    const std::size_t count = end - first;
    // Refits when the range moved or no fit exists yet; e.g. at bar 130 with lookback 120, pivots
    // at index 10 or earlier have left.
    if (!side.fit || first != side.first || end != side.end) {
        side.first = first;
        side.end = end;
        // Cleared before the too-few check so a short window keeps no stale fit.
        side.fit.reset();
        if (count < min_points_) return false;
        const helpers::Indices window(side.pivots.begin() + static_cast<std::ptrdiff_t>(first),
                                      side.pivots.begin() + static_cast<std::ptrdiff_t>(end));
        side.fit = helpers::fit_line(window, values);
    }
    return count >= min_points_ && is_usable(*side.fit, count);
}

std::optional<LinePair> WindowLines::at(std::uint64_t i) {
    const auto bar = static_cast<std::int64_t>(i);
    const bool upper = advance(upper_, highs_, bar);
    const bool lower = advance(lower_, lows_, bar);
    if (!upper || !lower) return std::nullopt;
    return LinePair{*upper_.fit, *lower_.fit};
}

}  // namespace indicators_core::patterns::window_lines
