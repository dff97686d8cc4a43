#pragma once
// VWAP + EMA + RSI trend: a fast EMA crossing the slow EMA, confirmed by the close on the same
// side of the rolling VWAP and the RSI on the same side of 50.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct VwapEmaRsiConfig {
    std::optional<std::uint32_t> emaFastPeriod;  // default 5
    std::optional<std::uint32_t> emaSlowPeriod;  // default 20
    std::optional<std::uint32_t> rsiPeriod;      // default 14
    std::optional<double> rsiOversold;           // default 30.0; published, not read by the rule
    std::optional<double> rsiOverbought;         // default 70.0; published, not read by the rule
    static constexpr auto json_table() {
        using C = VwapEmaRsiConfig;
        return json::table<C>("VwapEmaRsiConfig", {{"emaFastPeriod", &C::emaFastPeriod},
                                                   {"emaSlowPeriod", &C::emaSlowPeriod},
                                                   {"rsiPeriod", &C::rsiPeriod},
                                                   {"rsiOversold", &C::rsiOversold},
                                                   {"rsiOverbought", &C::rsiOverbought}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::vwap_ema_rsi {

// Needs max(emaSlowPeriod, rsiPeriod) closes; an EMA period of 0 or a non-finite close fails as
// the EMA's error; only then must highs, lows and volumes (the closes when absent) match.
error::Result<registry::Signals> vwap_ema_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config);
json::Json vwap_ema_rsi_strategy_defaults();
std::string_view vwap_ema_rsi_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::vwap_ema_rsi
