#pragma once
// Parabolic SAR trend: a buy on the bar where the close moves from at or below the stop line
// to above it, a sell where it moves from above to at or below it.
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct ParabolicSarConfig {
    std::optional<double> step;     // start and increment of the acceleration factor; 0.02
    std::optional<double> maxStep;  // ceiling of the acceleration factor; 0.02

    static constexpr auto json_table() {
        return json::table<ParabolicSarConfig>(
            "ParabolicSarConfig", {{"step", &ParabolicSarConfig::step}, {"maxStep", &ParabolicSarConfig::maxStep}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::parabolic_sar {

error::Result<registry::Signals> parabolic_sar_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config);
json::Json parabolic_sar_strategy_defaults();
std::string_view parabolic_sar_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::parabolic_sar
