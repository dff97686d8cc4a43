#pragma once
// Larsson: every bar classified by how four smoothed moving averages of the median price, over
// 15, 19, 25 and 29 bars, are ordered (P3 when the 15-bar line lies below the 19- and 29-bar
// lines and the 25-bar line below the 29-bar line, P1 when none of these holds, P2 when they
// disagree), with the fastest and the slowest line.
#include <cstdint>
#include <vector>

#include "indicators/primitives.h"

namespace indicators_core::momentum::larsson {

enum class LarssonSignal : std::uint8_t { P1, P2, P3 };

// The state's text: "P1", "P2" or "P3".
const char* to_text(LarssonSignal s);

struct LarssonResult {
    Series v1;                          // 15-bar smoothed moving average of the median price
    Series v2;                          // 29-bar smoothed moving average of the median price
    std::vector<LarssonSignal> signal;  // one state per bar
};

// Never fails; n values per series, n = highs.size(). A bar where any line is NaN (before bar
// 28, and from a NaN price on) is P1. Lows should be as long as highs: a bar beyond the end of
// a shorter lows has no median price and counts as NaN. While the median price has not changed
// since the first bar, every line holds exactly that price, so a flat start is P1 throughout
// whatever rounding the averages' divisions would leave.
LarssonResult larsson(View highs, View lows);

}  // namespace indicators_core::momentum::larsson
