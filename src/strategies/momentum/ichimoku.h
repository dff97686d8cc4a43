#pragma once
// Ichimoku cloud trend: a buy where the close crosses above the cloud top, a sell where it
// crosses below the cloud bottom.
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/momentum/ichimoku.h"
#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// The strategy reads the indicator's own record: the same four windows under the same keys.
using IchimokuCloudConfig = indicators_core::momentum::ichimoku_cloud::IchimokuCloudConfig;

}  // namespace strategies_core::types::configs

namespace strategies_core::momentum::ichimoku {

// No range checks (0 included). Supplied highs and lows must be as long as the closes; needs
// more closes than the largest setting W, and bars before W give 0. The cloud edges are built
// only from span values the indicator really computed: the 0.0 it leaves before a span's first
// value, and span A while tenkan or kijun is still warming up, are no edge. One signal per close.
error::Result<registry::Signals> ichimoku_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config);
json::Json ichimoku_strategy_defaults();
std::string_view ichimoku_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::momentum::ichimoku
