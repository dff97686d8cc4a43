#pragma once
// Fibonacci retracement: on every evaluated bar, a buy while the close lies above the
// retracement level of the preceding bars' range, a sell while it lies below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct FibonacciRetracementConfig {
    std::optional<std::uint32_t> period;  // bars of the range and warm-up; default 50
    std::optional<double> fibLevel;       // retracement ratio, 0 to 1; default 0.618
    static constexpr auto json_table() {
        using R = FibonacciRetracementConfig;
        return json::table<R>("FibonacciRetracementConfig", {{"period", &R::period}, {"fibLevel", &R::fibLevel}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::fibonacci_retracement {

// Reads closes only. The level of bar i is hi - fibLevel * (hi - lo), hi and lo the highest and
// lowest closes of the `period` bars before it (NaN values skipped); bars before `period` hold 0.
error::Result<registry::Signals> fibonacci_retracement_strategy_wrapped(const registry::StrategyInput& input,
                                                                        std::optional<json::Json> config);
json::Json fibonacci_retracement_strategy_defaults();
std::string_view fibonacci_retracement_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::fibonacci_retracement
