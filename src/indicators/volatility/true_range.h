#pragma once
// True range: each bar's range widened by a gap from the previous close. The first bar has no
// previous close and takes high - low.
#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volatility::true_range {

// The record the Python true-range functions return: the series under "tr_line".
struct TrueRangeResult {
    Series tr_line;

    static constexpr auto json_table() {
        return json::table<TrueRangeResult>("TrueRangeResult", {{"tr_line", &TrueRangeResult::tr_line}});
    }
};

// One value per bar (highs.size() values; none for empty input). Fails when lows differ in
// length from highs, then when closes do ("Array at index 1|2 ..."), then on the first NaN or
// infinity in highs, lows or closes.
error::SeriesResult tr(View highs, View lows, View closes);
// The same series written into a caller buffer of highs.size() values (meaningless when it
// fails). On success it tells whether every range written is finite: finite prices far apart
// can still give an infinite range.
error::Result<bool> tr_into(View highs, View lows, View closes, double* out);

}  // namespace indicators_core::volatility::true_range
