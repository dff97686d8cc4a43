/*
 * Declares the wedge breakout configuration, four optional fields keyed for JSON by json_table,
 * and the run, defaults, schema and descriptor entry points defined in the source file.
 */
#pragma once
// Wedge breakout: a falling wedge broken upward buys, a rising wedge broken downward sells.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct WedgeConfig {
    // The trailing numbers are the values defaults() returns in the source file; keep both in
    // step.
    std::optional<std::uint32_t> min_points;       // 4
    std::optional<double> slope_tolerance;         // 0.0001
    // Goes to frame::run_single in the source file; the detector does not receive it.
    std::optional<std::uint32_t> min_data_length;  // 20
    std::optional<std::uint32_t> lookback;         // 120

    static constexpr auto json_table() {
        return json::table<WedgeConfig>("WedgeConfig", {{"minPoints", &WedgeConfig::min_points},
                                                        {"slopeTolerance", &WedgeConfig::slope_tolerance},
                                                        {"minDataLength", &WedgeConfig::min_data_length},
                                                        {"lookback", &WedgeConfig::lookback}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::wedge {

error::Result<registry::Signals> wedge_strategy_wrapped(const registry::StrategyInput& input,
                                                        std::optional<json::Json> config);
json::Json wedge_strategy_defaults();
std::string_view wedge_strategy_params_schema();

// Defined constinit in the source file, so it is constant-initialised before any dynamic
// initialisation reads it.
extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::wedge
