#pragma once
// Z-score breakout: the z-score of the closes, (close - moving mean) / moving standard
// deviation with separate windows; a buy where it crosses up through +threshold, a sell where
// it crosses down through -threshold.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct ZScoreConfig {
    std::optional<std::uint32_t> meanPeriod;  // window of the moving mean; default 20
    std::optional<std::uint32_t> stdPeriod;   // window of the moving deviation; default 20
    std::optional<double> threshold;          // z-score level, used as + and -; default 2.0
    static constexpr auto json_table() {
        using R = ZScoreConfig;
        return json::table<R>(
            "ZScoreConfig",
            {{"meanPeriod", &R::meanPeriod}, {"stdPeriod", &R::stdPeriod}, {"threshold", &R::threshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::z_score_breakout {

// Checks its values always (the defaults pass), then needs at least max(meanPeriod, stdPeriod)
// finite closes. A bar without a z-score (the warm-up, a window of equal closes) is a missing
// value: it holds 0, and the next bar reads no crossing against it.
error::Result<registry::Signals> z_score_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                   std::optional<json::Json> config);
json::Json z_score_breakout_strategy_defaults();
std::string_view z_score_breakout_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::z_score_breakout
