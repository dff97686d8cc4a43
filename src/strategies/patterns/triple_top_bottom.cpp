/*
 * Registers the triple top/bottom reversal strategy by tying together its configuration contract,
 * run function and descriptor. A run reads the configuration and returns its error unchanged on
 * failure. It then calls frame::run_pair with a zero minimum and a detector call that receives a
 * bottom flag. That call forwards the flag to triple_top_bottom_internal along with the
 * dereferenced settings, and run_pair's third argument is true here where the rounding strategy
 * passes false.
 */
#include "strategies/patterns/triple_top_bottom.h"

#include "indicators/patterns/tops_bottoms.h"
#include "strategies/patterns/frame.h"
#include "strategies/utils/contract.h"

namespace strategies_core::patterns::triple_top_bottom {
namespace {

namespace contract = utils::contract;

struct Strategy {
    using Config = types::configs::TripleTopBottomConfig;
    static constexpr std::string_view config_description = "Triple Top/Bottom Reversal Strategy configuration";
    static Config defaults() { return {.tolerance = 0.03, .min_separation = 8, .lookaround = 2}; }
    // Keys match json_table, and the defaults fall inside each range, e.g. minSeparation 8 = 3 +
    // 5×1 and tolerance 0.03 = 6×0.005.
    static constexpr contract::Bound bounds[] = {
        {"tolerance", 0.0, 0.1, 0.005}, {"minSeparation", 3, 20, 1}, {"lookaround", 1, 5, 1}};
};

}  // namespace

error::Result<registry::Signals> triple_top_bottom_strategy_wrapped(const registry::StrategyInput& input,
                                                                    std::optional<json::Json> config) {
    auto cfg = contract::read_config<Strategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // No least length: short input gets its zeros from the detector.
    return frame::run_pair(input, 0, true, [&](const frame::Bars& b, bool bottom) {
        // All three settings are dereferenced, which relies on read_config having set each of
        // them.
        return indicators_core::patterns::triple_top_bottom::triple_top_bottom_internal(
            b.opens, b.highs, b.lows, b.closes, *cfg->tolerance, bottom, *cfg->min_separation, *cfg->lookaround);
    });
}

json::Json triple_top_bottom_strategy_defaults() { return contract::defaults_record<Strategy>(); }

std::string_view triple_top_bottom_strategy_params_schema() { return contract::params_schema<Strategy>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "triple_top_bottom_reversal",
    .name = "Triple Top/Bottom Reversal Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects triple top and triple bottom reversal patterns",
    .run = triple_top_bottom_strategy_wrapped,
    .defaults = triple_top_bottom_strategy_defaults,
    .params_schema = triple_top_bottom_strategy_params_schema,
};

}  // namespace strategies_core::patterns::triple_top_bottom
