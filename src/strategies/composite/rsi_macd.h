#pragma once
// RSI + MACD confirmation: the MACD/RSI confluence under its own id, name and too-short text,
// on the same record (RsiMacdConfig) and rule.
#include <optional>
#include <string_view>

#include "json/json.h"
#include "strategies/composite/macd_rsi.h"
#include "strategies/registry.h"

namespace strategies_core::composite::rsi_macd {

error::Result<registry::Signals> rsi_macd_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config);
json::Json rsi_macd_strategy_defaults();
std::string_view rsi_macd_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::rsi_macd
