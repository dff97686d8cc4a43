#pragma once
// VWAP + MACD momentum: the close crossing the rolling VWAP and the MACD line crossing its
// signal line on the same bar, in the same direction.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct VwapMacdConfig {
    std::optional<std::uint32_t> macdFastPeriod;    // default 12
    std::optional<std::uint32_t> macdSlowPeriod;    // default 26
    std::optional<std::uint32_t> macdSignalPeriod;  // default 9
    static constexpr auto json_table() {
        using C = VwapMacdConfig;
        return json::table<C>("VwapMacdConfig", {{"macdFastPeriod", &C::macdFastPeriod},
                                                 {"macdSlowPeriod", &C::macdSlowPeriod},
                                                 {"macdSignalPeriod", &C::macdSignalPeriod}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::vwap_macd {

// Highs, lows and volumes (the closes when absent) must match the closes; needs
// max(slow + signal, 14) closes; fails with the MACD's own error.
error::Result<registry::Signals> vwap_macd_strategy_wrapped(const registry::StrategyInput& input,
                                                            std::optional<json::Json> config);
json::Json vwap_macd_strategy_defaults();
std::string_view vwap_macd_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::vwap_macd
