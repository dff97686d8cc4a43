#pragma once
// OBV + RSI volume confirmation: a rising on-balance volume with the RSI at or below its
// oversold level buys, a falling one with the RSI at or above its overbought level sells.
// Reads the RSI strategy's record, RSIConfig.
#include <optional>
#include <string_view>

#include "json/json.h"
#include "strategies/momentum/rsi.h"
#include "strategies/registry.h"

namespace strategies_core::composite::obv_rsi {

// Volumes default to the closes and must match their length; needs period + 1 closes.
error::Result<registry::Signals> obv_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                          std::optional<json::Json> config);
json::Json obv_rsi_strategy_defaults();
std::string_view obv_rsi_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::obv_rsi
