/*
 * Runs the cup-and-handle detector over an input's bars and keeps only its bullish confirmations
 * as buy signals. The anonymous Strategy type gives contract its config type, default record,
 * description and bounds for reading the config and building the schema. The wrapped function
 * reads the config, builds the bars and checks their lengths before the short-input shortcut, so
 * unequal series fail even when short. The descriptor ties the three entry points to the registry.
 */
#include "strategies/patterns/cup_and_handle.h"

#include "indicators/patterns/cup_and_handle.h"
#include "strategies/patterns/frame.h"
#include "strategies/utils/contract.h"

namespace strategies_core::patterns::cup_and_handle {
namespace {

namespace contract = utils::contract;

struct Strategy {
    using Config = types::configs::CupAndHandleConfig;
    static constexpr std::string_view config_description = "Cup and Handle Strategy configuration";
    // These are the values noted beside the fields of CupAndHandleConfig.
    static Config defaults() { return {.cup_depth = 0.15, .handle_retracement = 0.3, .min_duration = 20}; }
    // Each bound names a JSON key from the config table, in its camelCase spelling rather than the
    // field name, together with three numbers.
    static constexpr contract::Bound bounds[] = {
        {"cupDepth", 0.05, 0.3, 0.01}, {"handleRetracement", 0.1, 0.5, 0.05}, {"minDuration", 10, 50, 5}};
};

}  // namespace

error::Result<registry::Signals> cup_and_handle_strategy_wrapped(const registry::StrategyInput& input,
                                                                 std::optional<json::Json> config) {
    auto cfg = contract::read_config<Strategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const frame::Bars b = frame::bars_of(input);
    if (auto failure = frame::check_lengths(b)) return std::unexpected(*failure);
    const std::size_t n = b.closes.size();
    // With the default min_duration of 20, a 15-bar input returns 15 zeros without running the
    // detector.
    if (n < *cfg->min_duration) return registry::Signals(n, 0);
    auto pattern = indicators_core::patterns::cup_and_handle::cup_and_handle(
        b.opens, b.highs, b.lows, b.closes, cfg->cup_depth, cfg->handle_retracement, cfg->min_duration);
    // A detector failure is wrapped into a StrategyError and passed on, not turned into zeros.
    if (!pattern) return std::unexpected(error::StrategyError(pattern.error()));
    // Only the bullish breakout is traded: anything else, NaN included, is no signal.
    registry::Signals out(pattern->size(), 0);
    for (std::size_t i = 0; i < out.size(); ++i)
        if ((*pattern)[i] > 0.5) out[i] = 1;
    return out;
}

json::Json cup_and_handle_strategy_defaults() { return contract::defaults_record<Strategy>(); }

std::string_view cup_and_handle_strategy_params_schema() { return contract::params_schema<Strategy>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "cup_and_handle_breakout",
    .name = "Cup and Handle Breakout Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects bullish continuation cup and handle pattern",
    .run = cup_and_handle_strategy_wrapped,
    .defaults = cup_and_handle_strategy_defaults,
    .params_schema = cup_and_handle_strategy_params_schema,
};

}  // namespace strategies_core::patterns::cup_and_handle
