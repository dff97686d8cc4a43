/*
 * Registers the head and shoulders strategy by tying together three pieces: a configuration
 * contract (defaults and bounds keyed by the JSON names), a run function and the descriptor that
 * bundles them. A run reads the configuration first and returns its error unchanged if reading
 * fails. Only after that does frame::run_single receive the input, the configured minDataLength
 * and a call into the detector. The detector gets all four price series plus three settings, while
 * minDataLength stays with run_single.
 */
#include "strategies/patterns/head_and_shoulders.h"

#include "indicators/patterns/head_and_shoulders.h"
#include "strategies/patterns/frame.h"
#include "strategies/utils/contract.h"

namespace strategies_core::patterns::head_and_shoulders {
namespace {

namespace contract = utils::contract;

struct Strategy {
    using Config = types::configs::HeadAndShouldersConfig;
    static constexpr std::string_view config_description = "Head and Shoulders Strategy configuration";
    static Config defaults() {
        return {.min_distance = 5, .tolerance = 0.02, .deviation = 0.005, .min_data_length = 15};
    }
    // Keys match the json_table names, and each default lies between an entry's first two numbers,
    // a whole count of the third above the first; for example, minDistance 5 = 3 + 2×1.
    static constexpr contract::Bound bounds[] = {{"minDistance", 3, 20, 1},
                                                 {"tolerance", 0.0, 0.1, 0.005},
                                                 {"deviation", 0.0, 0.1, 0.005},
                                                 {"minDataLength", 10, 50, 5}};
};

}  // namespace

error::Result<registry::Signals> head_and_shoulders_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config) {
    auto cfg = contract::read_config<Strategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // A deviation of 0 leaves the highs and lows unfiltered (the detector's rule).
    return frame::run_single(input, *cfg->min_data_length, [&](const frame::Bars& b) {
        // min_distance, tolerance and deviation are passed as std::optional values without being
        // dereferenced; min_data_length is the only field this file dereferences.
        return indicators_core::patterns::head_and_shoulders::head_and_shoulders(
            b.opens, b.highs, b.lows, b.closes, cfg->min_distance, cfg->tolerance, cfg->deviation);
    });
}

json::Json head_and_shoulders_strategy_defaults() { return contract::defaults_record<Strategy>(); }

std::string_view head_and_shoulders_strategy_params_schema() { return contract::params_schema<Strategy>(); }

// constinit makes the descriptor constant-initialised, so it is complete before any dynamic
// initialisation can read it.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "head_and_shoulders_reversal",
    .name = "Head and Shoulders Reversal Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects head and shoulders (bearish) and inverse head and shoulders (bullish) patterns",
    .run = head_and_shoulders_strategy_wrapped,
    .defaults = head_and_shoulders_strategy_defaults,
    .params_schema = head_and_shoulders_strategy_params_schema,
};

}  // namespace strategies_core::patterns::head_and_shoulders
