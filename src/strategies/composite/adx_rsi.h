#pragma once
// ADX + RSI trend momentum: while the ADX says a trend is strong, an oversold RSI buys and an
// overbought RSI sells, on every bar the conditions hold.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct AdxRsiConfig {
    std::optional<std::uint32_t> adxPeriod;
    std::optional<double> trendThreshold;
    std::optional<std::uint32_t> rsiPeriod;
    std::optional<double> oversold;
    std::optional<double> overbought;

    static constexpr auto json_table() {
        using C = AdxRsiConfig;
        return json::table<C>("AdxRsiConfig", {{"adxPeriod", &C::adxPeriod},
                                               {"trendThreshold", &C::trendThreshold},
                                               {"rsiPeriod", &C::rsiPeriod},
                                               {"oversold", &C::oversold},
                                               {"overbought", &C::overbought}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::adx_rsi {

// No range checks. Supplied highs and lows must be as long as the closes (the closes stand in
// for absent ones); needs max(2 * adxPeriod, rsiPeriod + 1) closes, and bars before
// 2 * adxPeriod give 0. One signal per close.
error::Result<registry::Signals> adx_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                          std::optional<json::Json> config);
json::Json adx_rsi_strategy_defaults();
std::string_view adx_rsi_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::adx_rsi
