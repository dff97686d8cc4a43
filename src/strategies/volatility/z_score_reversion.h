#pragma once
// Z-score reversion: a buy on every bar whose z-score lies below -threshold, a sell on every
// bar whose z-score lies above +threshold.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct ZScoreReversionConfig {
    std::optional<std::uint32_t> period;  // window of the z-score; default 20
    std::optional<double> threshold;      // z-score level, used as + and -; default 2.0
    static constexpr auto json_table() {
        using R = ZScoreReversionConfig;
        return json::table<R>("ZScoreReversionConfig", {{"period", &R::period}, {"threshold", &R::threshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::z_score_reversion {

// Checks its values only on a supplied configuration; the z-score refuses fewer closes than
// the period and non-finite closes. Bars 0 to period - 1 hold 0.
error::Result<registry::Signals> z_score_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                    std::optional<json::Json> config);
json::Json z_score_reversion_strategy_defaults();
std::string_view z_score_reversion_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::z_score_reversion
