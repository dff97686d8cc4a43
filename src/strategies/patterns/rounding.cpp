/*
 * Registers the rounding reversal strategy by tying together its configuration contract, run
 * function and descriptor. A run reads the configuration and returns its error unchanged on
 * failure. It then hands frame::run_pair a minimum derived from lookback, plus a detector call
 * that takes a bottom flag. The flag reaches rounding_internal unchanged, and the header pairs a
 * rounding bottom with buys and a top with sells.
 */
#include "strategies/patterns/rounding.h"

#include "indicators/patterns/rounding.h"
#include "strategies/patterns/frame.h"
#include "strategies/utils/contract.h"

namespace strategies_core::patterns::rounding {
namespace {

namespace contract = utils::contract;

struct Strategy {
    using Config = types::configs::RoundingConfig;
    static constexpr std::string_view config_description = "Rounding Reversal Strategy configuration";
    static Config defaults() { return {.curvature_tolerance = 0.01, .lookback = 120}; }
    static constexpr contract::Bound bounds[] = {{"curvatureTolerance", 0.0, 0.05, 0.005}, {"lookback", 40, 200, 20}};
};

}  // namespace

error::Result<registry::Signals> rounding_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config) {
    auto cfg = contract::read_config<Strategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // Widened to 64 bits before adding 2, so a lookback near the uint32 limit cannot wrap; the
    // default 120 gives 122.
    const std::uint64_t minimum = std::uint64_t{*cfg->lookback} + 2;
    return frame::run_pair(input, minimum, false, [&](const frame::Bars& b, bool bottom) {
        // Tolerance and lookback are dereferenced, which relies on read_config having set both.
        return indicators_core::patterns::rounding::rounding_internal(
            b.opens, b.highs, b.lows, b.closes, *cfg->curvature_tolerance, bottom, *cfg->lookback);
    });
}

json::Json rounding_strategy_defaults() { return contract::defaults_record<Strategy>(); }

std::string_view rounding_strategy_params_schema() { return contract::params_schema<Strategy>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "rounding_reversal",
    .name = "Rounding Reversal Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects rounding bottom (saucer) and rounding top (dome) reversal patterns",
    .run = rounding_strategy_wrapped,
    .defaults = rounding_strategy_defaults,
    .params_schema = rounding_strategy_params_schema,
};

}  // namespace strategies_core::patterns::rounding
