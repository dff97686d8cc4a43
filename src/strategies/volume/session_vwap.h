#pragma once
// The VWAP that the VWAP strategies read: typical price, anchored to sessions of 1440 bars.
#include <cstdint>
#include <span>
#include <vector>

namespace strategies_core::volume::session_vwap {

inline constexpr std::uint32_t kSessionLength = 1440;

// One value per bar (the four series have one length). Where the volumes of the session so far
// sum to exactly 0 the average is undefined: the indicator writes 0.0 there, which is no price,
// so the value is NaN and no crossing is read against it.
std::vector<double> session_vwap(std::span<const double> highs, std::span<const double> lows,
                                 std::span<const double> closes, std::span<const double> volumes, std::uint32_t period);

}  // namespace strategies_core::volume::session_vwap
