#pragma once
// DMI trend: a buy or sell when the average directional index rises through its threshold,
// the side taken from +DI against -DI; a fall through the threshold gives nothing.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct DmiConfig {
    // Range-checked and published, but the indicator takes one period: the directional
    // indicators are smoothed over periodAdx as well.
    std::optional<std::uint32_t> periodDi;   // 14
    std::optional<std::uint32_t> periodAdx;  // smoothing period of the indicator; 14
    std::optional<double> adxThreshold;      // 25.0

    static constexpr auto json_table() {
        return json::table<DmiConfig>("DmiConfig", {{"periodDi", &DmiConfig::periodDi},
                                                    {"periodAdx", &DmiConfig::periodAdx},
                                                    {"adxThreshold", &DmiConfig::adxThreshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::dmi {

error::Result<registry::Signals> dmi_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config);
json::Json dmi_strategy_defaults();
std::string_view dmi_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::dmi
