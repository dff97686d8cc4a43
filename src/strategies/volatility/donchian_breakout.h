#pragma once
// Donchian breakout: a buy on a close above every one of the previous `period` closes (the
// channel of the bar before), a sell on a close below every one of them.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// Shared by the Donchian breakout and reversion strategies.
struct DonchianTurtleConfig {
    std::optional<std::uint32_t> period;  // window of the channel; default 20
    static constexpr auto json_table() {
        return json::table<DonchianTurtleConfig>("DonchianTurtleConfig", {{"period", &DonchianTurtleConfig::period}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::donchian_breakout {

// Reads the closes only; the range check is made only on a supplied configuration. Bars 0 to
// period hold 0.
error::Result<registry::Signals> donchian_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                    std::optional<json::Json> config);
json::Json donchian_breakout_strategy_defaults();
std::string_view donchian_breakout_strategy_params_schema();

// The run of both Donchian strategies; `name` heads the range text. `breakout` buys a close
// above the channel of the bar before and sells one below it, from bar period + 1; otherwise a
// cross up through the lower channel buys and one down through the upper channel sells, from
// bar period.
error::Result<registry::Signals> run_channel(const registry::StrategyInput& input, std::optional<json::Json> config,
                                             std::string_view name, bool breakout);

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::donchian_breakout
