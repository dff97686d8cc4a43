/*
 * Runs the flags and pennants detector once and turns its pattern series into one signal per bar
 * through frame::run_single. The Strategy type feeds contract's config reader, default record and
 * schema. The wrapped function reads the config and sums the least length. run_single then checks
 * lengths and either returns zeros for a short input or maps the detector's values with
 * pattern_value_to_signal.
 */
#include "strategies/patterns/flags_pennants.h"

#include "indicators/patterns/flags_pennants.h"
#include "strategies/patterns/frame.h"
#include "strategies/utils/contract.h"

namespace strategies_core::patterns::flags_pennants {
namespace {

namespace contract = utils::contract;

struct Strategy {
    using Config = types::configs::FlagsPennantsConfig;
    static constexpr std::string_view config_description = "Flags and Pennants Strategy configuration";
    static Config defaults() {
        return {.pole_length = 10, .consolidation_bars = 10, .breakout_threshold = 0.02, .additional_buffer = 5};
    }
    // Each bound names a JSON key from the config table, in camelCase, with three numbers.
    static constexpr contract::Bound bounds[] = {{"poleLength", 5, 50, 5},
                                                 {"consolidationBars", 5, 50, 5},
                                                 {"breakoutThreshold", 0.0, 0.1, 0.005},
                                                 {"additionalBuffer", 1, 20, 1}};
};

}  // namespace

error::Result<registry::Signals> flags_pennants_strategy_wrapped(const registry::StrategyInput& input,
                                                                 std::optional<json::Json> config) {
    auto cfg = contract::read_config<Strategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // The least number of bars: pole, consolidation and buffer, summed in 64 bits.
    const std::uint64_t minimum = std::uint64_t{*cfg->pole_length} + *cfg->consolidation_bars + *cfg->additional_buffer;
    // There is a single detector call, so the signals come from to_signals rather than from join's
    // 0.5 thresholds.
    return frame::run_single(input, minimum, [&](const frame::Bars& b) {
        return indicators_core::patterns::flags_pennants::flags_pennants(
            b.opens, b.highs, b.lows, b.closes, cfg->pole_length, cfg->consolidation_bars, cfg->breakout_threshold);
    });
}

json::Json flags_pennants_strategy_defaults() { return contract::defaults_record<Strategy>(); }

std::string_view flags_pennants_strategy_params_schema() { return contract::params_schema<Strategy>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "flags_pennants_continuation",
    .name = "Flags and Pennants Continuation Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects flag and pennant continuation patterns",
    .run = flags_pennants_strategy_wrapped,
    .defaults = flags_pennants_strategy_defaults,
    .params_schema = flags_pennants_strategy_params_schema,
};

}  // namespace strategies_core::patterns::flags_pennants
