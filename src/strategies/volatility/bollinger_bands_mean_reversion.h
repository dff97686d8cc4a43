#pragma once
// Bollinger mean reversion: a buy where the close comes back up through the lower band, a sell
// where it comes back down through the upper band.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"
#include "strategies/volatility/bollinger_bands_breakout.h"

namespace strategies_core::volatility::bollinger_bands_mean_reversion {

// Reads the closes only; the range checks are made only on a supplied configuration. Bars 0
// to period - 1 hold 0.
error::Result<registry::Signals> bollinger_bands_mean_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                                 std::optional<json::Json> config);
json::Json bollinger_bands_mean_reversion_strategy_defaults();
std::string_view bollinger_bands_mean_reversion_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::bollinger_bands_mean_reversion
