#pragma once
// Percent rank: the share of the previous `period` values that are at or below the current one.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::shared::percent_rank {

struct PercentRankConfig {
    std::optional<std::uint32_t> period;  // look-back length; absent: 14
    static constexpr auto json_table() {
        return json::table<PercentRankConfig>("PercentRankConfig", {{"period", &PercentRankConfig::period}});
    }
};

// NaN at positions 0 to period - 1 (everywhere when n <= period). At i: (l / c) * 100 with c
// the non-NaN values among v[i-period .. i-1] and l those <= v[i] (-0.0 and 0.0 equal); NaN
// when v[i] is NaN or c is 0. Fails on a period of 0.
error::SeriesResult percent_rank(View values, const std::optional<PercentRankConfig>& config = std::nullopt);

}  // namespace indicators_core::shared::percent_rank
