#pragma once
// KDJ: the J line (3K - 2D of the stochastic oscillator); a buy where J rises through the
// oversold level, a sell where it falls through the overbought level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct KdjConfig {
    std::optional<std::uint32_t> period;   // %K window; default 14
    std::optional<std::uint32_t> period1;  // %D smoothing; default 3
    std::optional<std::uint32_t> period2;  // range-checked and published; nothing else reads it; default 3
    std::optional<double> overbought;      // default 80.0
    std::optional<double> oversold;        // default 20.0
    static constexpr auto json_table() {
        using R = KdjConfig;
        return json::table<R>("KdjConfig", {{"period", &R::period},
                                            {"period1", &R::period1},
                                            {"period2", &R::period2},
                                            {"overbought", &R::overbought},
                                            {"oversold", &R::oversold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::kdj {

// Reads highs, lows and closes (closes in place of an absent one); a supplied highs or lows of
// another length than the closes is refused.
error::Result<registry::Signals> kdj_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config);
json::Json kdj_strategy_defaults();
std::string_view kdj_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::kdj
