#pragma once
// Crossing tests of the signal loops. Every comparison with NaN is false, so a NaN on either
// bar means no crossing; a previous value equal to the level (or the other series) counts for
// both directions.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace strategies_core::utils::signals {

// Defined here, so that the signal loops, which ask them at every bar, inline them.

// s[i-1] <= level and s[i] > level; false at bar 0 and past the end.
inline bool crosses_above_level(std::span<const double> s, double level, std::size_t i) {
    return i != 0 && i < s.size() && s[i - 1] <= level && s[i] > level;
}
// s[i-1] >= level and s[i] < level; false at bar 0 and past the end.
inline bool crosses_below_level(std::span<const double> s, double level, std::size_t i) {
    return i != 0 && i < s.size() && s[i - 1] >= level && s[i] < level;
}
// a[i-1] <= b[i-1] and a[i] > b[i]; false at bar 0 and past the end of either series.
inline bool crosses_above(std::span<const double> a, std::span<const double> b, std::size_t i) {
    return i != 0 && i < a.size() && i < b.size() && a[i - 1] <= b[i - 1] && a[i] > b[i];
}
// a[i-1] >= b[i-1] and a[i] < b[i]; false at bar 0 and past the end of either series.
inline bool crosses_below(std::span<const double> a, std::span<const double> b, std::size_t i) {
    return i != 0 && i < a.size() && i < b.size() && a[i - 1] >= b[i - 1] && a[i] < b[i];
}

// The direction of a crossing of a level: up through it (s[i-1] <= level and s[i] > level) or
// down through it (s[i-1] >= level and s[i] < level).
enum class Through { up, down };

// n signals: 1 where s crosses `buy_level` in `buy` direction, else -1 where it crosses
// `sell_level` in `sell` direction, else 0; 0 at bar 0, before `first_bar` and past the end of
// s. The tests of crosses_above_level and crosses_below_level at every bar, several bars per
// vector instruction.
std::vector<std::int8_t> level_cross_signals(std::span<const double> s, std::size_t n, std::size_t first_bar,
                                             Through buy, double buy_level, Through sell, double sell_level);

// Whether bar i lies in a narrow range: the highest high minus the lowest low of the `lookback`
// bars ending at i (NaN values skipped), as a fraction of the close at i, is at most
// `threshold`. False before a full window (i < lookback; a negative lookback never has one) and
// for a NaN ratio; a lookback of 0, like a window without numbers, has a range of -infinity.
// A bar past the end of a series reads as NaN there.
bool is_consolidating(std::span<const double> highs, std::span<const double> lows, std::span<const double> closes,
                      std::size_t i, std::int64_t lookback, double threshold);
// is_consolidating at every bar 0 to closes.size() - 1 (1 where it holds), with the window
// extremes kept as sliding maxima and minima instead of a rescan per bar.
std::vector<std::uint8_t> consolidating_bars(std::span<const double> highs, std::span<const double> lows,
                                             std::span<const double> closes, std::int64_t lookback, double threshold);

// A pattern detector's value as a signal: 1 above 0.5, -1 below -0.5, 0 otherwise (the bounds
// themselves and NaN included).
std::int8_t pattern_value_to_signal(double value);

}  // namespace strategies_core::utils::signals
