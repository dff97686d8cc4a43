#pragma once
// TTM squeeze: the bars on which the Bollinger bands of the closes lie inside the Keltner
// channel, and the side on which the upper or lower Bollinger band leaves the channel on the
// bar that ends a squeeze.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::volatility::ttm_squeeze {

enum class Breakout : std::uint8_t { None, Up, Down };

// "up", "down", or nullopt for no label.
std::optional<std::string_view> breakout_label(Breakout b);

struct TTMSqueezeResult {
    std::vector<bool> in_squeeze;    // Bollinger bands within the Keltner channel (bounds inclusive)
    std::vector<Breakout> breakout;  // set only on the bar right after a squeeze bar
};

// Fails on lows or closes of another length than highs, then on a period of 0 (Bollinger
// period absent: 20; multiplier absent: 2.0; Keltner period absent: 20). NaN and infinities are
// not refused: a bar where any of the four bands is NaN is no squeeze and has no label, and the
// next bar sees it as no squeeze. The Keltner multiplier is 2.0. A squeeze that ends is "up"
// when the upper Bollinger band is above the upper Keltner band and that Keltner band is at or
// above the previous bar's upper Bollinger band; otherwise "down" when the lower Bollinger band
// is below the lower Keltner band and the previous bar's lower Bollinger band is at or above
// that Keltner band.
error::Result<TTMSqueezeResult> ttm_squeeze(View highs, View lows, View closes,
                                            std::optional<std::uint32_t> bb_period = std::nullopt,
                                            std::optional<double> bb_std_dev = std::nullopt,
                                            std::optional<std::uint32_t> kc_period = std::nullopt);

}  // namespace indicators_core::volatility::ttm_squeeze
