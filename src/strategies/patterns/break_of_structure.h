#pragma once
// Break of structure: a close through the last swing high (or its trend line) buys, through the
// last swing low sells; changes of character count the same.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct BreakOfStructureConfig {
    std::optional<std::uint32_t> lookaround;        // 2
    std::optional<std::string> mode;                // horizontal
    std::optional<std::uint32_t> trendline_points;  // 3

    static constexpr auto json_table() {
        return json::table<BreakOfStructureConfig>("BreakOfStructureConfig",
                                                   {{"lookaround", &BreakOfStructureConfig::lookaround},
                                                    {"mode", &BreakOfStructureConfig::mode},
                                                    {"trendlinePoints", &BreakOfStructureConfig::trendline_points}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::break_of_structure {

error::Result<registry::Signals> break_of_structure_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config);
json::Json break_of_structure_strategy_defaults();
std::string_view break_of_structure_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::break_of_structure
