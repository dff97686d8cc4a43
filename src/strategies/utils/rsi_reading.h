#pragma once
// The RSI of the closes as the strategies read it. Over a flat start (no gain and no loss among the moves
// the averages have taken in) the index is 0 / 0; the indicator writes its no-loss value
// there, which is a filler, not a reading, and no crossing is read against it.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "indicators/momentum/rsi.h"

namespace strategies_core::utils::rsi_reading {

inline std::vector<double> rsi_of_closes(std::span<const double> closes, std::uint32_t period) {
    std::vector<double> r = indicators_core::momentum::rsi::rsi(closes, period);
    // The first bar with a move (a NaN on either side counts as none). The averages at bar i
    // have taken in the moves 1 to max(i, period), so they are both 0 until that bar.
    std::size_t first_move = 1;
    while (first_move < closes.size() && !(closes[first_move] - closes[first_move - 1] != 0.0 &&
                                           closes[first_move] == closes[first_move] &&
                                           closes[first_move - 1] == closes[first_move - 1]))
        ++first_move;
    if (first_move > period)
        for (std::size_t i = 0; i < first_move && i < r.size(); ++i) r[i] = std::numeric_limits<double>::quiet_NaN();
    return r;
}

}  // namespace strategies_core::utils::rsi_reading
