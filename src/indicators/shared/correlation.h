#pragma once
// Rolling Pearson correlation of two series.
#include <cstdint>
#include <optional>
#include <vector>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::shared::correlation {

struct CorrelationConfig {
    std::optional<std::uint32_t> period;  // window length; absent: 14
    static constexpr auto json_table() {
        return json::table<CorrelationConfig>("CorrelationConfig", {{"period", &CorrelationConfig::period}});
    }
};

// NaN before position period - 1; each window summed afresh over its pairs without a NaN, in
// index order: NaN when fewer than two pairs remain, 0.0 when either side's spread
// (Sxx*k - Sx*Sx) is at most 1e-10 or either side keeps one repeated finite value (whose
// spread is exactly 0 though its rounded sums may leave more), otherwise
// (Sxy*k - Sx*Sy) / sqrt(dx*dy). Fails on a period of 0, then on unequal lengths; a series
// shorter than the period gives all NaN.
error::SeriesResult correlation(View values1, View values2,
                                const std::optional<CorrelationConfig>& config = std::nullopt);

// The same series, and per position whether its 0.0 stands for a window that is flat in either
// series (1) rather than a computed correlation: a flat window has no correlation. Fails as
// correlation does.
struct CorrelationReadings {
    Series r;
    std::vector<std::uint8_t> flat;
};
error::Result<CorrelationReadings> correlation_with_flat_windows(View values1, View values2,
                                                                 const std::optional<CorrelationConfig>& config);

}  // namespace indicators_core::shared::correlation
