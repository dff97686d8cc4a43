#pragma once
// ATR volatility threshold: the average true range against a fixed level in price units; a
// lower ATR is a buy, a higher one a sell.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct AtrVolatilityThresholdConfig {
    std::optional<std::uint32_t> period;        // smoothing period of the ATR; default 14
    std::optional<double> volatilityThreshold;  // ATR level; default 1.2
    static constexpr auto json_table() {
        using R = AtrVolatilityThresholdConfig;
        return json::table<R>("AtrVolatilityThresholdConfig",
                              {{"period", &R::period}, {"volatilityThreshold", &R::volatilityThreshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::atr_volatility_threshold {

// Checks the period and the level only on a supplied configuration. Bars 0 to period - 1
// hold 0; later bars 1 where the measure lies below its level, -1 above, 0 equal or NaN.
error::Result<registry::Signals> atr_volatility_threshold_strategy_wrapped(const registry::StrategyInput& input,
                                                                           std::optional<json::Json> config);
json::Json atr_volatility_threshold_strategy_defaults();
std::string_view atr_volatility_threshold_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::atr_volatility_threshold
