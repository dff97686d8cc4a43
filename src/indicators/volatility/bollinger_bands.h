#pragma once
// Bollinger bands: the simple moving average of a series with bands a multiple of the moving
// population standard deviation above and below it; and their band width, the distance between
// the bands relative to the middle line, with its exponential moving average.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volatility::bollinger_bands {

// Field names are the record's keys.
struct BBConfig {
    std::optional<std::uint32_t> period;  // window length; absent: 20
    std::optional<double> stdDev;         // multiplier of the standard deviation; absent: 2.0 (any value)

    static constexpr auto json_table() {
        return json::table<BBConfig>("BBConfig", {{"period", &BBConfig::period}, {"stdDev", &BBConfig::stdDev}});
    }
};

// Three lines as long as the input; NaN wherever a line is not defined. The acceleration bands,
// the Keltner channel and the Donchian channel return the same record.
struct BBResult {
    Series upper;
    Series middle;
    Series lower;

    static constexpr auto json_table() {
        return json::table<BBResult>(
            "BBResult", {{"upper", &BBResult::upper}, {"middle", &BBResult::middle}, {"lower", &BBResult::lower}});
    }
};

// Fails on a configured period of 0, then on the first NaN or infinity in the values. With
// 1 <= period <= n the first period - 1 positions are NaN in all three lines and every later
// one a number; a period above n gives NaN throughout. The middle line is the running-sum
// simple moving average, except that a window whose values add up to exactly 0 has the middle
// 0.0 (not the residue the running sum may keep), so the width sees the zero.
error::Result<BBResult> bb(View values, const std::optional<BBConfig>& config = std::nullopt);
// The same lines written into three caller buffers of values.size() values each; nothing is
// written when it fails. Success tells whether every line is a number or the warm-up NaN
// (Written::Finite).
error::Result<error::Written> bb_into(View values, const std::optional<BBConfig>& config, double* upper, double* middle,
                                      double* lower);

// The lines alone, without any check (NaN and infinities travel through the moving average and
// the deviation): upper = sd * k + middle and lower = middle - sd * k where both are numbers.
// Period must be at least 1. True when every line is a number or the warm-up NaN.
bool band_lines_into(View values, std::size_t period, double k, double* upper, double* middle, double* lower);

}  // namespace indicators_core::volatility::bollinger_bands

namespace indicators_core::volatility::bollinger_bands_width {

struct BollingerBandsWidthResult {
    Series width;      // (upper - lower) / middle; 0.0 where middle is exactly 0; NaN where a band is NaN
    Series width_ema;  // exponential moving average of the width

    static constexpr auto json_table() {
        using R = BollingerBandsWidthResult;
        return json::table<R>("BollingerBandsWidthResult", {{"width", &R::width}, {"width_ema", &R::width_ema}});
    }
};

// Fails, in this order, on an empty upper band, on middle or lower of another length than
// upper, on a period of 0 (absent: 90). The average starts at the first width that is not NaN
// (the bands' own warm-up is skipped): seeded with the mean of the `period` widths from there,
// then the recursion with alpha 2 / (period + 1); a NaN width after that start makes that
// position and every later one NaN.
error::Result<BollingerBandsWidthResult> bbw(bollinger_bands::BBResult bands,
                                             std::optional<std::uint32_t> period = std::nullopt);

}  // namespace indicators_core::volatility::bollinger_bands_width
