#pragma once
// Projection oscillator: the close's place, in percent, within a band of regression-projected
// highs and lows, and an exponentially smoothed copy of it.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volatility::projection_oscillator {

struct ProjectionOscillatorResult {
    Series po_result;   // the oscillator
    Series spo_result;  // its exponential average over `smooth` bars

    static constexpr auto json_table() {
        return json::table<ProjectionOscillatorResult>("ProjectionOscillatorResult",
                                                       {{"po_result", &ProjectionOscillatorResult::po_result},
                                                        {"spo_result", &ProjectionOscillatorResult::spo_result}});
    }
};

// Least-squares (slope, intercept) of y against x over the up to `period` points ending at each
// position (partial windows at the start), one pair per y value; (0, 0) where the fit is
// undefined (a one-point window, a zero period, or a position without an x value); (0, y)
// where the window's y values are one repeated finite y.
std::vector<std::pair<double, double>> moving_least_square(std::size_t period, std::span<const std::uint64_t> x,
                                                           View y);

// Fails on unequal lengths, then on empty series, then on a zero period, then on a zero
// smoothing period. period absent: 14; smooth absent: 3. Each bar's high and low are pushed by
// their own fitted slope times the bar's position in the whole series, so the same bars give
// other values when bars precede them, and the oscillator can leave 0 ... 100.
error::Result<ProjectionOscillatorResult> po(View highs, View lows, View closes,
                                             std::optional<std::uint32_t> period = std::nullopt,
                                             std::optional<std::uint32_t> smooth = std::nullopt);
// The same lines written into two caller buffers of highs.size() values each; nothing is
// written when it fails.
error::Result<void> po_into(View highs, View lows, View closes, std::optional<std::uint32_t> period,
                            std::optional<std::uint32_t> smooth, double* po_out, double* spo_out);

// The lines of po, and per bar whether the oscillator there is a value (1) or the 0.0 that
// stands for a band without width or with a NaN edge (0), which a reader must not take for a
// close on the lower band. Fails as po does.
struct ProjectionOscillatorReadings {
    ProjectionOscillatorResult lines;
    std::vector<std::uint8_t> readings;
};
error::Result<ProjectionOscillatorReadings> po_with_readings(View highs, View lows, View closes,
                                                             std::optional<std::uint32_t> period,
                                                             std::optional<std::uint32_t> smooth);

}  // namespace indicators_core::volatility::projection_oscillator
