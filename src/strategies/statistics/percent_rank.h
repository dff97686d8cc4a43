#pragma once
// Percent rank: each close ranked among the `period` closes before it (0 to 100); a buy where
// the rank crosses up through the entry percentile, a sell where it crosses down through the
// exit percentile.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct PercentRankConfig {
    std::optional<std::uint32_t> period;    // preceding closes ranked against; default 20
    std::optional<double> entryPercentile;  // buy level, 0 to 100; default 80.0
    std::optional<double> exitPercentile;   // sell level, 0 to 100; default 50.0
    static constexpr auto json_table() {
        using R = PercentRankConfig;
        return json::table<R>(
            "PercentRankConfig",
            {{"period", &R::period}, {"entryPercentile", &R::entryPercentile}, {"exitPercentile", &R::exitPercentile}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::statistics::percent_rank {

// Checks its values only on a supplied configuration and needs more closes than the period.
// Bars 0 to period hold 0.
error::Result<registry::Signals> percent_rank_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config);
json::Json percent_rank_strategy_defaults();
std::string_view percent_rank_strategy_params_schema();
// The strategy's five descriptor values as a JSON object, built anew on each call.
json::Json percent_rank_strategy_metadata();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::statistics::percent_rank
