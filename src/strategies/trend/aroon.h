#pragma once
// Aroon trend: a buy when Aroon up rises above the overbought level, a sell when Aroon down
// falls below the oversold level (the buy wins a bar on which both happen).
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct AroonConfig {
    std::optional<std::uint32_t> period;  // 14
    std::optional<double> overbought;     // 70.0
    std::optional<double> oversold;       // 30.0

    static constexpr auto json_table() {
        return json::table<AroonConfig>("AroonConfig", {{"period", &AroonConfig::period},
                                                        {"overbought", &AroonConfig::overbought},
                                                        {"oversold", &AroonConfig::oversold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::aroon {

// One signal per bar of the highs (of the closes when highs are absent); closes are not read
// otherwise.
error::Result<registry::Signals> aroon_strategy_wrapped(const registry::StrategyInput& input,
                                                        std::optional<json::Json> config);
json::Json aroon_strategy_defaults();
std::string_view aroon_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::aroon
