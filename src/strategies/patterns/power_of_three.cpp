/*
 * Registers the power of three strategy by tying together its configuration contract, a run
 * function and the descriptor. A run reads the configuration and returns its error unchanged on
 * failure. Otherwise it gives frame::run_detector a call that passes highs, lows and closes with
 * all four settings as optionals. Unlike the sibling pattern files, it passes no least length, and
 * the opens go unused.
 */
#include "strategies/patterns/power_of_three.h"

#include "indicators/patterns/power_of_three.h"
#include "strategies/patterns/frame.h"
#include "strategies/utils/contract.h"

namespace strategies_core::patterns::power_of_three {
namespace {

namespace contract = utils::contract;

struct Strategy {
    using Config = types::configs::PowerOfThreeConfig;
    static constexpr std::string_view config_description = "Power of Three (AMD) Strategy configuration";
    static Config defaults() {
        return {.accumulation_period = 20,
                .accumulation_threshold = 0.015,
                .manipulation_threshold = 0.005,
                .manipulation_bars = 5};
    }
    // Only three keys are bounded and manipulationBars has no entry; each bounded default lies in
    // its range, e.g. accumulationPeriod 20 = 10 + 2×5.
    static constexpr contract::Bound bounds[] = {{"accumulationPeriod", 10.0, 60.0, 5.0},
                                                 {"accumulationThreshold", 0.005, 0.05, 0.005},
                                                 {"manipulationThreshold", 0.001, 0.02, 0.001}};
};

}  // namespace

error::Result<registry::Signals> power_of_three_strategy_wrapped(const registry::StrategyInput& input,
                                                                 std::optional<json::Json> config) {
    auto cfg = contract::read_config<Strategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // No least length and no range checks; an accumulation period of 0 (no range) marks nothing.
    return frame::run_detector(input, [&](const frame::Bars& b) {
        // The fields stay std::optional here, so the detector receives them as they were read;
        // nothing in this call filters by time, which matches the descriptor leaving session
        // alignment to the caller.
        return indicators_core::patterns::power_of_three::power_of_three(
            b.highs, b.lows, b.closes, cfg->accumulation_period, cfg->accumulation_threshold,
            cfg->manipulation_threshold, cfg->manipulation_bars);
    });
}

json::Json power_of_three_strategy_defaults() { return contract::defaults_record<Strategy>(); }

std::string_view power_of_three_strategy_params_schema() { return contract::params_schema<Strategy>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "power_of_three",
    .name = "Power of Three (AMD) Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Structural Power of Three (AMD): accumulation, manipulation trap that reclaims, then distribution; session "
        "alignment is caller-side",
    .run = power_of_three_strategy_wrapped,
    .defaults = power_of_three_strategy_defaults,
    .params_schema = power_of_three_strategy_params_schema,
};

}  // namespace strategies_core::patterns::power_of_three
