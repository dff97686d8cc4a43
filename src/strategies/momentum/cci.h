#pragma once
// CCI contrarian: a buy where the commodity channel index falls through its oversold level, a
// sell where it rises through its overbought level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// [period, overbought, oversold] as an array.
struct CciConfig {
    std::optional<std::uint32_t> period;
    std::optional<double> overbought;
    std::optional<double> oversold;

    static constexpr auto json_table() {
        return json::table<CciConfig>("CciConfig", {{"period", &CciConfig::period},
                                                    {"overbought", &CciConfig::overbought},
                                                    {"oversold", &CciConfig::oversold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::momentum::cci {

// A supplied configuration must have period 2 to 100 and oversold below overbought. Highs and
// lows default to the closes; the highs need more than period values, then all three one
// length. One signal per close.
error::Result<registry::Signals> cci_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config);
json::Json cci_strategy_defaults();
std::string_view cci_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::momentum::cci
