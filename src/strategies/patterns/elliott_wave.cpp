#include "strategies/patterns/elliott_wave.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "indicators/patterns/elliott_wave.h"
#include "strategies/patterns/frame.h"
#include "strategies/utils/contract.h"

namespace strategies_core::patterns::elliott_wave {
namespace {

namespace contract = utils::contract;

struct Strategy {
    using Config = types::configs::ElliottWaveConfig;
    static constexpr std::string_view config_description = "Elliott Wave Strategy configuration";
    static Config defaults() {
        return {.wave2_retracement = 0.618,
                .wave4_retracement = 0.382,
                .wave3_min_extension = 1.618,
                .min_wave_separation = 5,
                .lookaround = 2,
                .retracement_tolerance = 0.1};
    }
    static constexpr contract::Bound bounds[] = {
        {"wave2Retracement", 0.3, 1.0, 0.05}, {"wave4Retracement", 0.2, 0.8, 0.05},
        {"wave3MinExtension", 1.0, 3.0, 0.1}, {"minWaveSeparation", 2.0, 20.0, 1.0},
        {"lookaround", 1.0, 5.0, 1.0},        {"retracementTolerance", 0.05, 0.3, 0.025}};
};

}  // namespace

// The detector value rounded to the nearest integer (halves away from zero; std::round is exact,
// unlike floor(d + 0.5)), held to the 32-bit range in floating point before the conversion so no
// value is out of range for it; NaN is 0. 1 and 2 buy, -1 and -2 sell, any other integer is 0.
std::int8_t elliott_value_to_signal(double d) {
    if (std::isnan(d)) return 0;
    const double r = std::clamp(std::round(d), double{std::numeric_limits<std::int32_t>::min()},
                                double{std::numeric_limits<std::int32_t>::max()});
    const auto k = static_cast<std::int32_t>(r);
    if (k == 1 || k == 2) return 1;
    if (k == -1 || k == -2) return -1;
    return 0;
}

error::Result<registry::Signals> elliott_wave_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config) {
    auto cfg = contract::read_config<Strategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // Every series given must have the length of the closes; absent ones stand in as closes.
    const std::size_t n = input.closes.size();
    for (const auto* series : {&input.lows, &input.opens, &input.highs})
        if (*series && (*series)->size() != n)
            return std::unexpected(error::StrategyError::validation("All input arrays must have equal length"));
    const contract::Failure range_failures[] = {
        contract::check_range(*cfg->wave2_retracement, 0.3, 1.0, "Retracement values out of range"),
        contract::check_range(*cfg->wave4_retracement, 0.2, 0.8, "Retracement values out of range"),
        contract::check_range(*cfg->wave3_min_extension, 1.0, 3.0, "Wave 3 extension out of range"),
        contract::check_range(*cfg->min_wave_separation, 2, 20, "Wave separation or lookaround out of range"),
        contract::check_range(*cfg->lookaround, 1, 5, "Wave separation or lookaround out of range"),
        contract::check_range(*cfg->retracement_tolerance, 0.05, 0.3, "Retracement tolerance out of range")};
    for (const auto& failure : range_failures)
        if (failure) return std::unexpected(*failure);

    const auto highs = contract::series_or_closes(input.highs, input);
    const auto lows = contract::series_or_closes(input.lows, input);
    // The closes stand in for the opens: only their length reaches the detector.
    auto pattern = indicators_core::patterns::elliott_wave::elliott_wave(
        input.closes, highs, lows, input.closes, cfg->wave2_retracement, cfg->wave4_retracement,
        cfg->wave3_min_extension, cfg->min_wave_separation, cfg->lookaround, cfg->retracement_tolerance);
    if (!pattern) return std::unexpected(error::StrategyError(pattern.error()));
    registry::Signals out(pattern->size(), 0);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = elliott_value_to_signal((*pattern)[i]);
    return out;
}

json::Json elliott_wave_strategy_defaults() { return contract::defaults_record<Strategy>(); }

std::string_view elliott_wave_strategy_params_schema() { return contract::params_schema<Strategy>(); }

// The descriptor's own texts, as a record the registry view reads back.
json::Json elliott_wave_strategy_metadata() { return registry::descriptor_record(DESCRIPTOR); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "elliott_wave_pattern",
    .name = "Elliott Wave Pattern Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description = "Generates buy signals for impulse waves and sell signals for corrective waves",
    .run = elliott_wave_strategy_wrapped,
    .defaults = elliott_wave_strategy_defaults,
    .params_schema = elliott_wave_strategy_params_schema,
    .metadata = elliott_wave_strategy_metadata,
};

}  // namespace strategies_core::patterns::elliott_wave
