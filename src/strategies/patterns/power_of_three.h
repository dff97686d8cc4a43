/*
 * Declares the four-field optional configuration of the power of three strategy, with json_table
 * mapping camelCase keys to members, and the entry points the source file defines for the
 * registry.
 */
#pragma once
// Power of three: accumulation, a manipulation that reclaims the range, then distribution beyond
// the opposite side; a buy or sell on the completing bar.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct PowerOfThreeConfig {
    // The trailing numbers are the values defaults() returns in the source file; keep both in
    // step.
    std::optional<std::uint32_t> accumulation_period;  // 20
    std::optional<double> accumulation_threshold;      // 0.015
    std::optional<double> manipulation_threshold;      // 0.005
    // manipulationBars is read and given a default, but the source file's bounds table has no
    // entry for it.
    std::optional<std::uint32_t> manipulation_bars;    // 5

    // Key spelling here is what the JSON side sees; the bounds table reuses three of these four
    // keys.
    static constexpr auto json_table() {
        return json::table<PowerOfThreeConfig>("PowerOfThreeConfig",
                                               {{"accumulationPeriod", &PowerOfThreeConfig::accumulation_period},
                                                {"accumulationThreshold", &PowerOfThreeConfig::accumulation_threshold},
                                                {"manipulationThreshold", &PowerOfThreeConfig::manipulation_threshold},
                                                {"manipulationBars", &PowerOfThreeConfig::manipulation_bars}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::power_of_three {

error::Result<registry::Signals> power_of_three_strategy_wrapped(const registry::StrategyInput& input,
                                                                 std::optional<json::Json> config);
json::Json power_of_three_strategy_defaults();
std::string_view power_of_three_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::power_of_three
