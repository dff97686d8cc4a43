#pragma once
// ATR threshold: each bar's range (high minus low) against a multiple of the average true range;
// a narrow bar is a buy, a wide one a sell.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct AtrThresholdConfig {
    std::optional<std::uint32_t> period;  // smoothing period of the ATR; default 14
    std::optional<double> multiplier;     // factor of the ATR; default 2.0
    static constexpr auto json_table() {
        using R = AtrThresholdConfig;
        return json::table<R>("AtrThresholdConfig", {{"period", &R::period}, {"multiplier", &R::multiplier}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::atr_threshold {

// Checks the period and the level only on a supplied configuration. Bars 0 to period - 1
// hold 0; later bars 1 where the measure lies below its level, -1 above, 0 equal or NaN.
error::Result<registry::Signals> atr_threshold_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config);
json::Json atr_threshold_strategy_defaults();
std::string_view atr_threshold_strategy_params_schema();

// The run of both ATR strategies once their record is read. Only a `supplied` configuration has
// its period (2 to 100) and level (0.1 to 10.0) checked; `name` heads those texts and `level_key`
// names the level in its text. `against_range` compares each bar's high minus low with `level`
// times the ATR, otherwise the ATR itself is compared with `level`.
error::Result<registry::Signals> run_atr_level(const registry::StrategyInput& input, bool supplied,
                                               std::uint32_t period, double level, std::string_view name,
                                               std::string_view level_key, bool against_range);

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::atr_threshold
