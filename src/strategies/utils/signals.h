#pragma once
// Crossing tests of the signal loops. Every comparison with NaN is false, so a NaN on either
// bar means no crossing; a previous value equal to the level (or the other series) counts for
// both directions.
#include <cstddef>
#include <cstdint>
#include <span>

namespace strategies_core::utils::signals {

// s[i-1] <= level and s[i] > level; false at bar 0 and past the end.
bool crosses_above_level(std::span<const double> s, double level, std::size_t i);
// s[i-1] >= level and s[i] < level; false at bar 0 and past the end.
bool crosses_below_level(std::span<const double> s, double level, std::size_t i);
// a[i-1] <= b[i-1] and a[i] > b[i]; false at bar 0 and past the end of either series.
bool crosses_above(std::span<const double> a, std::span<const double> b, std::size_t i);
// a[i-1] >= b[i-1] and a[i] < b[i]; false at bar 0 and past the end of either series.
bool crosses_below(std::span<const double> a, std::span<const double> b, std::size_t i);

// A pattern detector's value as a signal: 1 above 0.5, -1 below -0.5, 0 otherwise (the bounds
// themselves and NaN included).
std::int8_t pattern_value_to_signal(double value);

}  // namespace strategies_core::utils::signals
