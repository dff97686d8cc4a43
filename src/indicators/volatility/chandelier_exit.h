#pragma once
// Chandelier exit: trailing stops three average true ranges below the highest high (for long
// positions) and above the lowest low (for short positions) of the last `period` bars.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volatility::chandelier_exit {

struct ChandelierExitResult {
    Series long_;   // highest high - 3 * ATR (key "long")
    Series short_;  // lowest low + 3 * ATR (key "short")

    static constexpr auto json_table() {
        using R = ChandelierExitResult;
        return json::table<R>("ChandelierExitResult", {{"long", &R::long_}, {"short", &R::short_}});
    }
};

// Fails, in this order, on lows or closes of another length than highs, on empty series, on a
// period of 0 (absent: 22). NaN and infinities are not refused. The extremes come from windows
// that grow from the first bar (NaN values skipped; a window without a number gives an infinite
// extreme) and the average true range has no warm-up, so both lines start at bar 0; a line is
// NaN where its extreme or the average is.
error::Result<ChandelierExitResult> ce(View highs, View lows, View closes,
                                       std::optional<std::uint32_t> period = std::nullopt);
// The same lines written into two caller buffers of highs.size() values each (long, short);
// nothing is written when it fails.
error::Result<void> ce_into(View highs, View lows, View closes, std::optional<std::uint32_t> period, double* long_out,
                            double* short_out);

}  // namespace indicators_core::volatility::chandelier_exit
