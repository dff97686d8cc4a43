#pragma once
// ROC of OBV + RSI momentum: an on-balance volume higher than `obvRocPeriod` bars ago with the
// RSI at or below its oversold level buys; a lower one with the RSI at or above its overbought
// level sells.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct RocObvRsiConfig {
    std::optional<std::uint32_t> obvRocPeriod;  // default 3
    std::optional<std::uint32_t> rsiPeriod;     // default 14
    std::optional<double> rsiOverbought;        // default 70.0
    std::optional<double> rsiOversold;          // default 30.0
    static constexpr auto json_table() {
        using C = RocObvRsiConfig;
        return json::table<C>("RocObvRsiConfig", {{"obvRocPeriod", &C::obvRocPeriod},
                                                  {"rsiPeriod", &C::rsiPeriod},
                                                  {"rsiOverbought", &C::rsiOverbought},
                                                  {"rsiOversold", &C::rsiOversold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::roc_obv_rsi {

// Volumes default to the closes and must match their length; needs
// max(rsiPeriod + 1, obvRocPeriod + 1, 2) closes; an obvRocPeriod of 0 fails as an invalid
// period.
error::Result<registry::Signals> roc_obv_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                              std::optional<json::Json> config);
json::Json roc_obv_rsi_strategy_defaults();
std::string_view roc_obv_rsi_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::roc_obv_rsi
