/*
 * Declares the head and shoulders configuration record, whose four optional fields json_table ties
 * to camelCase keys, and the run, defaults, schema and descriptor entry points defined in the
 * matching source file.
 */
#pragma once
// Head and shoulders reversal: a top sells, an inverse formation buys.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct HeadAndShouldersConfig {
    // The trailing numbers repeat the values defaults() returns in the source file, so a change to
    // one needs the same change in the other.
    std::optional<std::uint32_t> min_distance;     // 5
    std::optional<double> tolerance;               // 0.02
    std::optional<double> deviation;               // 0.005
    std::optional<std::uint32_t> min_data_length;  // 15

    // Each key names the member it fills, and the same camelCase keys label the Strategy bounds
    // table in the source file.
    static constexpr auto json_table() {
        return json::table<HeadAndShouldersConfig>("HeadAndShouldersConfig",
                                                   {{"minDistance", &HeadAndShouldersConfig::min_distance},
                                                    {"tolerance", &HeadAndShouldersConfig::tolerance},
                                                    {"deviation", &HeadAndShouldersConfig::deviation},
                                                    {"minDataLength", &HeadAndShouldersConfig::min_data_length}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::head_and_shoulders {

error::Result<registry::Signals> head_and_shoulders_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config);
json::Json head_and_shoulders_strategy_defaults();
std::string_view head_and_shoulders_strategy_params_schema();

// Defined constinit in the source file; this extern declaration lets other files reach the same
// object.
extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::head_and_shoulders
