#pragma once
// Elliott wave: completed impulses and wave-2 breakouts, bullish ones bought and bearish ones sold.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct ElliottWaveConfig {
    std::optional<double> wave2_retracement;           // 0.618
    std::optional<double> wave4_retracement;           // 0.382
    std::optional<double> wave3_min_extension;         // 1.618
    std::optional<std::uint32_t> min_wave_separation;  // 5
    std::optional<std::uint32_t> lookaround;           // 2
    std::optional<double> retracement_tolerance;       // 0.1

    static constexpr auto json_table() {
        return json::table<ElliottWaveConfig>("ElliottWaveConfig",
                                              {{"wave2Retracement", &ElliottWaveConfig::wave2_retracement},
                                               {"wave4Retracement", &ElliottWaveConfig::wave4_retracement},
                                               {"wave3MinExtension", &ElliottWaveConfig::wave3_min_extension},
                                               {"minWaveSeparation", &ElliottWaveConfig::min_wave_separation},
                                               {"lookaround", &ElliottWaveConfig::lookaround},
                                               {"retracementTolerance", &ElliottWaveConfig::retracement_tolerance}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::elliott_wave {

error::Result<registry::Signals> elliott_wave_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config);
json::Json elliott_wave_strategy_defaults();
std::string_view elliott_wave_strategy_params_schema();
// The strategy's registry record: {"category", "default_timeframes", "description", "id", "name"}.
json::Json elliott_wave_strategy_metadata();

// A detector value as a signal: rounded to the nearest integer (halves away from zero), 1 for 1
// and 2, -1 for -1 and -2, 0 for any other integer and for NaN.
std::int8_t elliott_value_to_signal(double d);

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::elliott_wave
