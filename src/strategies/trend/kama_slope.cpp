/*
 * Computes one KAMA line of the closes and gives each bar a signal from the persistence of its
 * slope. Rising and falling steps are counted in runs, and a run fires once, on the bar where it
 * reaches the configured length. Validation comes first: ranges are checked only for a supplied
 * config, and the length check always requires period + consecutiveBars + 1 closes. The counters
 * are the only state carried from step to step.
 */
#include "strategies/trend/kama_slope.h"

#include <cmath>
#include <cstdint>

#include "indicators/trend/kama.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::kama_slope {
namespace {

namespace contract = utils::contract;
namespace kama = indicators_core::trend::kama;

struct KamaSlope {
    using Config = types::configs::KamaSlopeConfig;
    static constexpr std::string_view config_description = "KAMA slope state-machine configuration";
    static Config defaults() { return {.period = 10, .consecutiveBars = 3}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 30.0, 1.0}, {"consecutive_bars", 2.0, 8.0, 1.0}};
    // Text for the consecutiveBars field in the published schema.
    static constexpr contract::FieldDescription field_descriptions[] = {
        {"consecutiveBars", "Consecutive rising/falling KAMA bars required to arm a signal"}};
};

}  // namespace

error::Result<registry::Signals> kama_slope_strategy_wrapped(const registry::StrategyInput& input,
                                                             std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<KamaSlope>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const std::uint32_t run_length = *cfg->consecutiveBars;
    if (supplied) {
        if (auto failure = contract::check_range(period, 2, 200, "KAMA period must be between 2 and 200"))
            return std::unexpected(*failure);
        // A run length of 1 is allowed. Each run then signals on its first step only, because the
        // counter moves past 1 on the next step.
        if (auto failure = contract::check_range(run_length, 1, 50, "consecutive_bars must be between 1 and 50"))
            return std::unexpected(*failure);
    }

    const auto closes = std::span<const double>(input.closes);
    const std::size_t n = closes.size();
    // The sum is taken in 64 bits so that adding two 32-bit values cannot wrap.
    if (auto failure = contract::check_min_length(n, static_cast<std::uint64_t>(period) + run_length + 1,
                                                  "Insufficient data for KAMA Slope strategy"))
        return std::unexpected(*failure);

    auto line = kama::kama(closes, kama::KAMAConfig{.period = period, .fast = std::nullopt, .slow = std::nullopt});
    if (!line) return std::unexpected(line.error());
    const auto& k = *line;

    // Runs of rising and falling steps; a run signals once, on the step that makes it
    // `run_length` long. A flat step or a step touching NaN ends both runs.
    registry::Signals out(n, 0);
    // The exact == comparison makes a run signal only once: after the counter passes run_length it
    // keeps growing without firing again until a reset. Example with run_length 3 and steps +, +,
    // +, +, -: bar 3 gets 1, bar 4 gets nothing, and the falling step clears `up`.
    std::uint64_t up = 0, down = 0;
    // The scan starts at bar 0 even though early KAMA values may be NaN. A step involving NaN
    // fails both comparisons and falls into the reset branch.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double step = k[i + 1] - k[i];
        if (step > 0) {
            down = 0;
            if (++up == run_length) out[i + 1] = 1;
        } else if (step < 0) {
            up = 0;
            if (++down == run_length) out[i + 1] = -1;
        } else {
            up = down = 0;
        }
    }
    return out;
}

json::Json kama_slope_strategy_defaults() { return contract::defaults_record<KamaSlope>(); }

std::string_view kama_slope_strategy_params_schema() { return contract::params_schema<KamaSlope>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "kama_slope",
    .name = "KAMA Slope State Machine",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals once the Kaufman adaptive moving average has risen for N consecutive bars and "
        "sell signals after N consecutive falling bars, using slope persistence as a noise filter",
    .run = kama_slope_strategy_wrapped,
    .defaults = kama_slope_strategy_defaults,
    .params_schema = kama_slope_strategy_params_schema,
};

}  // namespace strategies_core::trend::kama_slope
