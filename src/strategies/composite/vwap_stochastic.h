#pragma once
// VWAP + stochastic confirmation: the close crossing the rolling VWAP while %K is below its
// oversold (buy) or above its overbought (sell) level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct VwapStochasticConfig {
    std::optional<std::uint32_t> vwapPeriod;  // default 14
    std::optional<std::uint32_t> kPeriod;     // default 14
    std::optional<std::uint32_t> dPeriod;     // default 3; only the required length and %D
    std::optional<double> oversold;           // default 20.0
    std::optional<double> overbought;         // default 80.0
    static constexpr auto json_table() {
        using C = VwapStochasticConfig;
        return json::table<C>("VwapStochasticConfig", {{"vwapPeriod", &C::vwapPeriod},
                                                       {"kPeriod", &C::kPeriod},
                                                       {"dPeriod", &C::dPeriod},
                                                       {"oversold", &C::oversold},
                                                       {"overbought", &C::overbought}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::vwap_stochastic {

// Highs, lows and volumes (the closes when absent) must match the closes; needs
// max(kPeriod + dPeriod, vwapPeriod) closes.
error::Result<registry::Signals> vwap_stochastic_strategy_wrapped(const registry::StrategyInput& input,
                                                                  std::optional<json::Json> config);
json::Json vwap_stochastic_strategy_defaults();
std::string_view vwap_stochastic_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::vwap_stochastic
