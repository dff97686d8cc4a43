#pragma once
// Price channels: parallel lines through recent swing highs and swing lows, both rising or
// both falling, and the close that breaks out in the channel's direction.
#include <cstdint>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::channels {

// Windows and lines as for broadening formations. Normalised slopes q_u, q_l (slope over mean
// pivot price): rising when both exceed `min_slope`, falling when both are below -min_slope;
// parallel unless |q_u - q_l| > parallelism_tolerance * max(|q_u|, |q_l|). A rising channel
// marks +1.0 on a close moving from at or below the upper line to above it; a falling one
// -1.0 on a close moving from at or above the lower line to below it (the upward test first).
// A window with a non-finite line marks nothing. Fewer than lookback + 5 bars give all zeros.
// Fails only on unequal lengths (checked first).
error::SeriesResult channels(View opens, View highs, View lows, View closes, std::uint32_t min_points, double min_slope,
                             double parallelism_tolerance, std::uint32_t lookback);

}  // namespace indicators_core::patterns::channels
