#pragma once
// Donchian reversion: a buy where the close crosses up through the lower channel, a sell where it
// crosses down through the upper channel (the channel includes the bar's own close).
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"
#include "strategies/volatility/donchian_breakout.h"

namespace strategies_core::volatility::donchian_reversion {

// Reads the closes only; the range check is made only on a supplied configuration. Bars 0 to
// period - 1 hold 0.
error::Result<registry::Signals> donchian_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config);
json::Json donchian_reversion_strategy_defaults();
std::string_view donchian_reversion_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::donchian_reversion
