#pragma once
// MFI + OBV volume flow: a rising on-balance volume while the money flow index crosses up
// through its oversold level buys; a falling one while it crosses down through its overbought
// level sells.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct MfiObvConfig {
    std::optional<std::uint32_t> mfiPeriod;  // default 14
    std::optional<double> overbought;        // default 80.0
    std::optional<double> oversold;          // default 20.0
    static constexpr auto json_table() {
        using C = MfiObvConfig;
        return json::table<C>(
            "MfiObvConfig", {{"mfiPeriod", &C::mfiPeriod}, {"overbought", &C::overbought}, {"oversold", &C::oversold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::mfi_obv {

// Highs, lows and volumes default to the closes and must match their length; needs
// mfiPeriod + 1 closes.
error::Result<registry::Signals> mfi_obv_strategy_wrapped(const registry::StrategyInput& input,
                                                          std::optional<json::Json> config);
json::Json mfi_obv_strategy_defaults();
std::string_view mfi_obv_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::mfi_obv
