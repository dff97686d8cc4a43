/*
 * Joins a double-bottom run and a double-top run into one signal per bar: 1 for a confirmed
 * bottom, -1 for a top and 0 otherwise. The Strategy type supplies contract with the config type,
 * defaults and bounds. The wrapped function reads the config, sets the least length from
 * min_distance and lets frame::run_pair do the length check, the short-input shortcut and the
 * join.
 */
#include "strategies/patterns/double_top_bottom.h"

#include "indicators/patterns/tops_bottoms.h"
#include "strategies/patterns/frame.h"
#include "strategies/utils/contract.h"

namespace strategies_core::patterns::double_top_bottom {
namespace {

namespace contract = utils::contract;

struct Strategy {
    using Config = types::configs::DoubleTopBottomConfig;
    static constexpr std::string_view config_description = "Double Top/Bottom Strategy configuration";
    static Config defaults() { return {.min_distance = 10, .tolerance = 0.03, .lookaround = 2}; }
    static constexpr contract::Bound bounds[] = {
        {"minDistance", 5, 50, 1}, {"tolerance", 0.0, 0.1, 0.005}, {"lookaround", 1, 5, 1}};
};

}  // namespace

error::Result<registry::Signals> double_top_bottom_strategy_wrapped(const registry::StrategyInput& input,
                                                                    std::optional<json::Json> config) {
    auto cfg = contract::read_config<Strategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // Two pivots at least minDistance apart need twice that many bars (64 bits: no wrap).
    const std::uint64_t minimum = 2 * std::uint64_t{*cfg->min_distance};
    // With false, the bullish run (double bottom) goes first, so its failure ends the run before
    // the top detector is called.
    return frame::run_pair(input, minimum, false, [&](const frame::Bars& b, bool bullish) {
        // The same three optional config fields are handed on as they stand to whichever detector
        // runs.
        if (bullish)
            return indicators_core::patterns::double_bottom::double_bottom(
                b.opens, b.highs, b.lows, b.closes, cfg->tolerance, cfg->min_distance, cfg->lookaround);
        return indicators_core::patterns::double_top::double_top(b.opens, b.highs, b.lows, b.closes, cfg->tolerance,
                                                                 cfg->min_distance, cfg->lookaround);
    });
}

json::Json double_top_bottom_strategy_defaults() { return contract::defaults_record<Strategy>(); }

std::string_view double_top_bottom_strategy_params_schema() { return contract::params_schema<Strategy>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "double_top_bottom_reversal",
    .name = "Double Top/Bottom Reversal Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects double top (bearish) and double bottom (bullish) reversal patterns",
    .run = double_top_bottom_strategy_wrapped,
    .defaults = double_top_bottom_strategy_defaults,
    .params_schema = double_top_bottom_strategy_params_schema,
};

}  // namespace strategies_core::patterns::double_top_bottom
