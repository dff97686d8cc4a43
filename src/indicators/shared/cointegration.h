#pragma once
// Cointegration spread z-score: a rolling least-squares hedge ratio of the first series on
// the second, the spread it leaves, and that spread's z-score within a trailing window.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::shared::cointegration {

struct CointegrationConfig {
    std::optional<std::uint32_t> period;      // z-score window; absent: 20
    std::optional<std::uint32_t> betaPeriod;  // regression window; absent: 60
    static constexpr auto json_table() {
        return json::table<CointegrationConfig>(
            "CointegrationConfig",
            {{"period", &CointegrationConfig::period}, {"betaPeriod", &CointegrationConfig::betaPeriod}});
    }
};

// Hedge ratio over each window of betaPeriod bars (NaN when the window holds a NaN, when the
// regressor's spread |Syy*b - Sy*Sy| is at most 1e-10, or when y repeats one finite value; 0
// when x does: the exact sums of a repeated value leave no spread), spread x - beta*y, then the
// z-score of the spread against the mean and sample deviation of the non-NaN spreads of the
// last `period` bars (NaN with fewer than two, with zero variance, with all of them equal, or
// at a NaN spread). Every window is summed afresh in index order. Fails on a zero period
// (period first), then on unequal lengths; a series shorter than either window gives all NaN.
error::SeriesResult cointegration(View values1, View values2,
                                  const std::optional<CointegrationConfig>& config = std::nullopt);

}  // namespace indicators_core::shared::cointegration
