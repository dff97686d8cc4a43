/*
 * Declares the rounding reversal configuration, two optional fields that json_table maps to
 * curvatureTolerance and lookback, and the entry points defined in the source file.
 */
#pragma once
// Rounding reversal: a rounding bottom (saucer) buys, a rounding top (dome) sells.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct RoundingConfig {
    std::optional<double> curvature_tolerance;  // 0.01
    // The source file adds 2 to this value to get the minimum it passes to run_pair.
    std::optional<std::uint32_t> lookback;      // 120

    static constexpr auto json_table() {
        // These keys match the names in the source file's bounds table.
        return json::table<RoundingConfig>(
            "RoundingConfig",
            {{"curvatureTolerance", &RoundingConfig::curvature_tolerance}, {"lookback", &RoundingConfig::lookback}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::rounding {

error::Result<registry::Signals> rounding_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config);
json::Json rounding_strategy_defaults();
std::string_view rounding_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::rounding
