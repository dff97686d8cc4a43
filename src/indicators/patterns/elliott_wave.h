#pragma once
// Elliott-wave structures in the peaks of the highs and the troughs of the lows: a complete
// impulse of waves 1 to 4 (+1.0 bullish, -1.0 bearish) and the shorter setup of a wave 1 and a
// retracing wave 2 (+2.0 bullish, -2.0 bearish), each marked on the first later close beyond
// the wave-1 extreme.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::patterns::elliott_wave {

// Absent parameters take their defaults: wave-2 retracement 0.618, wave-4 retracement 0.382,
// least wave-3 extension 1.618 (ratio of wave 3 to wave 1), least separation of consecutive
// pivots 5 bars, pivot lookaround 2, relative tolerance of the retracement bands 0.1.
// Fewer than 20 bars, fewer than two peaks or two troughs, or no structure give all zeros.
// The highest peak (lowest trough) between two pivots skips pivots whose value is NaN; a
// stretch holding only such pivots has none. Fails only on unequal lengths (opens are the
// reference and serve no other purpose).
error::SeriesResult elliott_wave(View opens, View highs, View lows, View closes,
                                 std::optional<double> wave2_retracement, std::optional<double> wave4_retracement,
                                 std::optional<double> wave3_min_extension,
                                 std::optional<std::uint32_t> min_wave_separation,
                                 std::optional<std::uint32_t> lookaround, std::optional<double> retracement_tolerance);

}  // namespace indicators_core::patterns::elliott_wave
