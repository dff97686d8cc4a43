#pragma once
// MA + RSI trend following: the close crossing above its simple moving average buys when the
// RSI is at or below its oversold level; crossing below it sells when the RSI is at or above its
// overbought level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct MaRsiConfig {
    std::optional<std::uint32_t> maPeriod;
    std::optional<std::uint32_t> rsiPeriod;
    std::optional<double> oversold;
    std::optional<double> overbought;

    static constexpr auto json_table() {
        using C = MaRsiConfig;
        return json::table<C>("MaRsiConfig", {{"maPeriod", &C::maPeriod},
                                              {"rsiPeriod", &C::rsiPeriod},
                                              {"oversold", &C::oversold},
                                              {"overbought", &C::overbought}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::ma_rsi {

// No range checks; reads the closes only. Needs M = max(maPeriod, rsiPeriod) closes, a
// maPeriod above 0 and finite closes; bars before M give 0. One signal per close.
error::Result<registry::Signals> ma_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                         std::optional<json::Json> config);
json::Json ma_rsi_strategy_defaults();
std::string_view ma_rsi_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::ma_rsi
