#pragma once
// Keltner volatility breakout: a sell on every bar whose close lies above its own upper channel, a
// buy on every bar whose close lies below its lower channel.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// The Keltner volatility breakout's record.
struct KeltnerVolatilityBreakoutConfig {
    std::optional<std::uint32_t> period;  // window of the channel; default 20
    static constexpr auto json_table() {
        using R = KeltnerVolatilityBreakoutConfig;
        return json::table<R>("KeltnerVolatilityBreakoutConfig", {{"period", &R::period}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::keltner_volatility_breakout {

// Reads highs, lows (closes in place of an absent one) and closes; the range check is made only
// on a supplied configuration. Bars 0 to period - 1 hold 0.
error::Result<registry::Signals> keltner_volatility_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                              std::optional<json::Json> config);
json::Json keltner_volatility_breakout_strategy_defaults();
std::string_view keltner_volatility_breakout_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::keltner_volatility_breakout
