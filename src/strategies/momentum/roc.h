#pragma once
// ROC momentum: a buy where the rate of change of the closes climbs back above its oversold
// level, a sell where it falls back below its overbought level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// [period, overbought, oversold] as an array.
struct RocConfig {
    std::optional<std::uint32_t> period;
    std::optional<double> overbought;
    std::optional<double> oversold;

    static constexpr auto json_table() {
        return json::table<RocConfig>("RocConfig", {{"period", &RocConfig::period},
                                                    {"overbought", &RocConfig::overbought},
                                                    {"oversold", &RocConfig::oversold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::momentum::roc {

// A supplied configuration must have period 2 to 100 and oversold below overbought; needs
// period + 1 closes. The rate of change has no value before bar period (the indicator's 0.0
// there is a filler), so bar period + 1 is the first that can signal. One signal per close.
error::Result<registry::Signals> roc_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config);
json::Json roc_strategy_defaults();
std::string_view roc_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::momentum::roc
