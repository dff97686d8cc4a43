/*
 * Declares the triple top/bottom configuration, three optional fields that json_table maps to
 * tolerance, minSeparation and lookaround, and the entry points defined in the source file.
 */
#pragma once
// Triple top/bottom reversal: a confirmed triple bottom buys, a triple top sells.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct TripleTopBottomConfig {
    // The trailing numbers are the values defaults() returns in the source file; keep both in
    // step.
    std::optional<double> tolerance;              // 0.03
    std::optional<std::uint32_t> min_separation;  // 8
    std::optional<std::uint32_t> lookaround;      // 2

    // The same three keys name the bounds entries in the source file.
    static constexpr auto json_table() {
        return json::table<TripleTopBottomConfig>("TripleTopBottomConfig",
                                                  {{"tolerance", &TripleTopBottomConfig::tolerance},
                                                   {"minSeparation", &TripleTopBottomConfig::min_separation},
                                                   {"lookaround", &TripleTopBottomConfig::lookaround}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::triple_top_bottom {

error::Result<registry::Signals> triple_top_bottom_strategy_wrapped(const registry::StrategyInput& input,
                                                                    std::optional<json::Json> config);
json::Json triple_top_bottom_strategy_defaults();
std::string_view triple_top_bottom_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::triple_top_bottom
