/*
 * Declares the flags-and-pennants configuration record with its JSON key table, and the strategy's
 * run, defaults and schema functions and its registry descriptor.
 */
#pragma once
// Flags and pennants continuation: the detector's breakouts after a pole and a consolidation.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// All four fields are optional; the trailing numbers are what Strategy::defaults returns, and
// json_table maps each camelCase JSON key to its field.
struct FlagsPennantsConfig {
    std::optional<std::uint32_t> pole_length;         // 10
    std::optional<std::uint32_t> consolidation_bars;  // 10
    // The only non-integer field; it is handed to the detector unchanged.
    std::optional<double> breakout_threshold;         // 0.02
    // Not a detector setting: it only adds bars to the least input length, which is pole plus
    // consolidation plus this.
    std::optional<std::uint32_t> additional_buffer;   // 5

    static constexpr auto json_table() {
        return json::table<FlagsPennantsConfig>("FlagsPennantsConfig",
                                                {{"poleLength", &FlagsPennantsConfig::pole_length},
                                                 {"consolidationBars", &FlagsPennantsConfig::consolidation_bars},
                                                 {"breakoutThreshold", &FlagsPennantsConfig::breakout_threshold},
                                                 {"additionalBuffer", &FlagsPennantsConfig::additional_buffer}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::flags_pennants {

error::Result<registry::Signals> flags_pennants_strategy_wrapped(const registry::StrategyInput& input,
                                                                 std::optional<json::Json> config);
json::Json flags_pennants_strategy_defaults();
std::string_view flags_pennants_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::flags_pennants
