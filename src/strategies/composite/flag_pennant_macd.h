#pragma once
// Flag/pennant + MACD continuation: a bullish flag or pennant breakout buys with a positive MACD
// histogram, a bearish one sells with a negative histogram.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct FlagsPennantsMacdConfig {
    std::optional<std::uint32_t> poleLength;         // default 10
    std::optional<std::uint32_t> consolidationBars;  // default 10
    std::optional<double> breakoutThreshold;         // default 0.02
    std::optional<std::uint32_t> additionalBuffer;   // default 5; published, not read by the rule
    std::optional<std::uint32_t> macdFastPeriod;     // default 12
    std::optional<std::uint32_t> macdSlowPeriod;     // default 26
    std::optional<std::uint32_t> macdSignalPeriod;   // default 9
    static constexpr auto json_table() {
        using C = FlagsPennantsMacdConfig;
        return json::table<C>("FlagsPennantsMacdConfig", {{"poleLength", &C::poleLength},
                                                          {"consolidationBars", &C::consolidationBars},
                                                          {"breakoutThreshold", &C::breakoutThreshold},
                                                          {"additionalBuffer", &C::additionalBuffer},
                                                          {"macdFastPeriod", &C::macdFastPeriod},
                                                          {"macdSlowPeriod", &C::macdSlowPeriod},
                                                          {"macdSignalPeriod", &C::macdSignalPeriod}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::flag_pennant_macd {

// Highs and lows default to the closes and must match their length; needs
// consolidationBars + max(poleLength, slow + signal) closes; fails with the MACD's own error.
error::Result<registry::Signals> flag_pennant_macd_strategy_wrapped(const registry::StrategyInput& input,
                                                                    std::optional<json::Json> config);
json::Json flag_pennant_macd_strategy_defaults();
std::string_view flag_pennant_macd_strategy_params_schema();
// {"category", "default_timeframes", "description", "id", "name"}: the descriptor's own texts.
json::Json flag_pennant_macd_strategy_metadata();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::flag_pennant_macd
