#pragma once
// MACD: a buy where the MACD line crosses above its signal line, a sell where it crosses below.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// The strategy's record (the MACD indicator has its own record of the same name).
struct MACDConfig {
    std::optional<std::uint32_t> fastPeriod;    // default 12
    std::optional<std::uint32_t> slowPeriod;    // default 26
    std::optional<std::uint32_t> signalPeriod;  // default 9
    static constexpr auto json_table() {
        using C = MACDConfig;
        return json::table<C>(
            "MACDConfig",
            {{"fastPeriod", &C::fastPeriod}, {"slowPeriod", &C::slowPeriod}, {"signalPeriod", &C::signalPeriod}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::macd {

// Fails on a configuration, on periods out of range (a supplied configuration only), on
// fewer closes than slow + signal period, then with the indicator's error (a non-finite close).
error::Result<registry::Signals> macd_strategy_wrapped(const registry::StrategyInput& input,
                                                       std::optional<json::Json> config);
json::Json macd_strategy_defaults();
std::string_view macd_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

// The checks and signals both MACD strategies share, on the effective periods: the range
// checks when `check_ranges` (a supplied configuration), InsufficientData(`insufficient_text`)
// on fewer closes than slow + signal, the indicator's error, then the crossings of the MACD
// line over its signal line from bar slow + signal on.
error::Result<registry::Signals> macd_line_signals(std::span<const double> closes, bool check_ranges,
                                                   std::uint32_t fast, std::uint32_t slow, std::uint32_t signal,
                                                   std::string_view insufficient_text);

}  // namespace strategies_core::trend::macd
