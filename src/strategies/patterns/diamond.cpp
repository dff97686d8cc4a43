/*
 * Runs the diamond detector twice, once for tops and once for bottoms, and joins the two runs into
 * one buy, sell or no signal per bar. The anonymous Strategy type gives contract its config type,
 * defaults and bounds. The wrapped function reads the config, derives the least bar count from
 * lookback and hands the rest to frame::run_pair, which checks lengths first.
 */
#include "strategies/patterns/diamond.h"

#include "indicators/patterns/diamond.h"
#include "strategies/patterns/frame.h"
#include "strategies/utils/contract.h"

namespace strategies_core::patterns::diamond {
namespace {

namespace contract = utils::contract;

struct Strategy {
    using Config = types::configs::DiamondConfig;
    static constexpr std::string_view config_description = "Diamond Reversal Strategy configuration";
    static Config defaults() {
        return {.min_points = 2, .tolerance = 0.0005, .breakout_threshold = 0.0, .lookback = 150};
    }
    static constexpr contract::Bound bounds[] = {{"minPoints", 1, 4, 1},
                                                 {"tolerance", 0.0, 0.005, 0.0001},
                                                 {"breakoutThreshold", 0.0, 0.02, 0.001},
                                                 {"lookback", 60, 240, 20}};
};

}  // namespace

error::Result<registry::Signals> diamond_strategy_wrapped(const registry::StrategyInput& input,
                                                          std::optional<json::Json> config) {
    auto cfg = contract::read_config<Strategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // Ten bars beyond the lookback are needed: the default 150 gives 160, and the 64-bit sum
    // cannot wrap even for the largest 32-bit lookback.
    const std::uint64_t minimum = std::uint64_t{*cfg->lookback} + 10;
    // Passing true runs the bearish form first, so a failing top detection ends the run before the
    // bottom is tried; the bullish form still wins a bar confirmed both ways.
    return frame::run_pair(input, minimum, true, [&](const frame::Bars& b, bool bullish) {
        return indicators_core::patterns::diamond::diamond_internal(b.opens, b.highs, b.lows, b.closes, *cfg->tolerance,
                                                                    *cfg->breakout_threshold, bullish, *cfg->min_points,
                                                                    *cfg->lookback);
    });
}

json::Json diamond_strategy_defaults() { return contract::defaults_record<Strategy>(); }

std::string_view diamond_strategy_params_schema() { return contract::params_schema<Strategy>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "diamond_reversal",
    .name = "Diamond Reversal Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects diamond top and diamond bottom reversal patterns",
    .run = diamond_strategy_wrapped,
    .defaults = diamond_strategy_defaults,
    .params_schema = diamond_strategy_params_schema,
};

}  // namespace strategies_core::patterns::diamond
