#pragma once
// Projection oscillator: follows the smoothed oscillator; a buy on every bar where it lies above
// 70, a sell on every bar where it lies below 30.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct ProjectionOscillatorConfig {
    std::optional<std::uint32_t> period;  // window of the projected bands; default 14
    std::optional<std::uint32_t> smooth;  // smoothing period of the oscillator; default 3
    static constexpr auto json_table() {
        using R = ProjectionOscillatorConfig;
        return json::table<R>("ProjectionOscillatorConfig", {{"period", &R::period}, {"smooth", &R::smooth}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::projection_oscillator {

// Reads highs, lows (closes in place of an absent one) and closes; checks its values only on
// a supplied configuration. Bars 0 to period + smooth - 1 hold 0, and so does every bar whose
// last `smooth` oscillator values include the placeholder of a band without width.
error::Result<registry::Signals> projection_oscillator_strategy_wrapped(const registry::StrategyInput& input,
                                                                        std::optional<json::Json> config);
json::Json projection_oscillator_strategy_defaults();
std::string_view projection_oscillator_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::projection_oscillator
