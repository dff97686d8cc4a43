/*
 * Declares the double top/bottom configuration record with its JSON key table, plus the strategy's
 * run, defaults and schema functions and its registry descriptor.
 */
#pragma once
// Double top/bottom reversal: a confirmed double bottom buys, a double top sells.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// The trailing numbers are what Strategy::defaults returns, and each JSON key is the camelCase
// form of its field name.
struct DoubleTopBottomConfig {
    // Also fixes the least input: below twice this many closes, all zeros are returned.
    std::optional<std::uint32_t> min_distance;  // 10
    std::optional<double> tolerance;            // 0.03
    // Handed unchanged to both detectors.
    std::optional<std::uint32_t> lookaround;    // 2

    static constexpr auto json_table() {
        return json::table<DoubleTopBottomConfig>("DoubleTopBottomConfig",
                                                  {{"minDistance", &DoubleTopBottomConfig::min_distance},
                                                   {"tolerance", &DoubleTopBottomConfig::tolerance},
                                                   {"lookaround", &DoubleTopBottomConfig::lookaround}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::double_top_bottom {

error::Result<registry::Signals> double_top_bottom_strategy_wrapped(const registry::StrategyInput& input,
                                                                    std::optional<json::Json> config);
json::Json double_top_bottom_strategy_defaults();
std::string_view double_top_bottom_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::double_top_bottom
