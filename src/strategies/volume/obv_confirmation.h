#pragma once
// OBV confirmation strategy: buys where on-balance volume crosses above its simple moving
// average, sells where it crosses below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct ObvConfirmationConfig {
    std::optional<std::uint32_t> obvPeriod;
    std::optional<std::uint32_t> pricePeriod;
    static constexpr auto json_table() {
        return json::table<ObvConfirmationConfig>(
            "ObvConfirmationConfig",
            {{"obvPeriod", &ObvConfirmationConfig::obvPeriod}, {"pricePeriod", &ObvConfirmationConfig::pricePeriod}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volume::obv_confirmation {

error::Result<registry::Signals> obv_confirmation_strategy_wrapped(const registry::StrategyInput& input,
                                                                   std::optional<json::Json> config);
json::Json obv_confirmation_strategy_defaults();
std::string_view obv_confirmation_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volume::obv_confirmation
