#pragma once
// MACD + stochastic confirmation: the MACD line crossing its signal line, confirmed by %K
// below the oversold (buy) or above the overbought (sell) level on the same bar.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct MacdStochasticConfig {
    std::optional<std::uint32_t> fastPeriod;    // default 12
    std::optional<std::uint32_t> slowPeriod;    // default 26
    std::optional<std::uint32_t> signalPeriod;  // default 9
    std::optional<std::uint32_t> kPeriod;       // default 14
    std::optional<std::uint32_t> dPeriod;       // default 3; only the required length and %D
    std::optional<double> oversold;             // default 20.0
    std::optional<double> overbought;           // default 80.0
    static constexpr auto json_table() {
        using C = MacdStochasticConfig;
        return json::table<C>("MacdStochasticConfig", {{"fastPeriod", &C::fastPeriod},
                                                       {"slowPeriod", &C::slowPeriod},
                                                       {"signalPeriod", &C::signalPeriod},
                                                       {"kPeriod", &C::kPeriod},
                                                       {"dPeriod", &C::dPeriod},
                                                       {"oversold", &C::oversold},
                                                       {"overbought", &C::overbought}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::macd_stochastic {

// Highs and lows default to the closes and must match their length; needs
// max(slow + signal, k + d + 1) closes; fails with the MACD's own error.
error::Result<registry::Signals> macd_stochastic_strategy_wrapped(const registry::StrategyInput& input,
                                                                  std::optional<json::Json> config);
json::Json macd_stochastic_strategy_defaults();
std::string_view macd_stochastic_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::macd_stochastic
