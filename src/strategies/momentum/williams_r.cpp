/*
 * Runs the Williams %R level-cross strategy in three steps: the config is read and checked into a
 * period and two levels, the high, low and close series are gathered with a least length, then the
 * indicator series is turned into signals where it leaves the extremes. Each step returns its
 * error at once, so a bad config is reported before any data is looked at. The defaults, the
 * schema and the descriptor all work from the one WilliamsR traits type.
 */
#include "strategies/momentum/williams_r.h"

#include "indicators/momentum/williams_r.h"
#include "strategies/momentum/level_cross.h"
#include "strategies/utils/contract.h"

namespace strategies_core::momentum::williams_r {
namespace {

namespace contract = utils::contract;
using error::StrategyError;

// Traits that the level-cross and contract helpers read: the config type, its description, its
// defaults and the per-field bounds keyed by JSON name.
struct WilliamsR {
    using Config = types::configs::WilliamsRConfig;
    static constexpr std::string_view config_description = "Williams R Strategy configuration";
    static Config defaults() { return {.period = 14, .overbought = -20.0, .oversold = -80.0}; }
    static constexpr contract::Bound bounds[] = {
        {"period", 5.0, 20.0, 1.0}, {"oversold", -90.0, -70.0, 1.0}, {"overbought", -30.0, -10.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> williams_r_strategy_wrapped(const registry::StrategyInput& input,
                                                             std::optional<json::Json> config) {
    // The range rejects any level outside -100 to 0; the defaults -80 and -20 lie inside it, with
    // oversold below overbought.
    const auto levels = level_cross::read_levels<WilliamsR>(
        std::move(config), "Williams %R",
        level_cross::LevelRange{-100.0, 0.0, "Williams %R thresholds must be between -100 and 0"});
    if (!levels) return std::unexpected(levels.error());
    // The period is widened to size_t before one is added; with the default period of 14 the
    // series need at least 15 values.
    const auto bars = level_cross::high_low_close(input, std::size_t{levels->period} + 1,
                                                  "Insufficient data for Williams %R strategy");
    if (!bars) return std::unexpected(bars.error());

    const auto r =
        indicators_core::momentum::williams_r::williams_r(bars->highs, bars->lows, bars->closes, levels->period);
    if (!r) return std::unexpected(StrategyError(r.error()));
    // The closes' length goes in beside the %R series, so the signals are sized by the closes.
    return level_cross::leaving_extremes(*r, bars->closes.size(), levels->oversold, levels->overbought);
}

json::Json williams_r_strategy_defaults() { return contract::defaults_record<WilliamsR>(); }

std::string_view williams_r_strategy_params_schema() { return contract::params_schema<WilliamsR>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "williams_r",
    .name = "Williams %R Momentum Strategy",
    .category = "momentum",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when Williams %R crosses above oversold level and sell signals when "
        "Williams %R crosses below overbought level",
    .run = williams_r_strategy_wrapped,
    .defaults = williams_r_strategy_defaults,
    .params_schema = williams_r_strategy_params_schema,
};

}  // namespace strategies_core::momentum::williams_r
