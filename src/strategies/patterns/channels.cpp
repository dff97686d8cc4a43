/*
 * Runs the channel breakout detector through the shared frame_lines runner, which is given the
 * traits type, the raw config and a detect function. The lambda only forwards the four price
 * series and the four settings to the indicator; reading the config and building signals happen in
 * the runner. Defaults and the schema come from the same traits.
 */
#include "strategies/patterns/channels.h"

#include "indicators/patterns/channels.h"
#include "strategies/patterns/frame_lines.h"

namespace strategies_core::patterns::channels {
namespace {

namespace contract = utils::contract;

struct Channels {
    using Config = types::configs::ChannelsConfig;
    static constexpr std::string_view config_description = "Channels Breakout Strategy configuration";
    static Config defaults() {
        // The defaults are 3 points, a least slope of 0.0005, a parallelism tolerance of 0.5 and a
        // lookback of 120, each within its bound below.
        return {.minPoints = 3, .minSlope = 0.0005, .parallelismTolerance = 0.5, .lookback = 120};
    }
    static constexpr contract::Bound bounds[] = {{"minPoints", 2, 6, 1},
                                                 {"minSlope", 0.0, 0.005, 0.0001},
                                                 {"parallelismTolerance", 0.0, 1.0, 0.1},
                                                 {"lookback", 60, 240, 20}};
};

}  // namespace

error::Result<registry::Signals> channels_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config) {
    const auto detect = [](const frame_lines::Prices& p, const Channels::Config& c) {
        // All four settings are unwrapped with *, so the config reaching here must have every
        // field set, and their order must follow the indicator's parameters.
        return indicators_core::patterns::channels::channels(p.opens, p.highs, p.lows, p.closes, *c.minPoints,
                                                             *c.minSlope, *c.parallelismTolerance, *c.lookback);
    };
    return frame_lines::run<Channels>(input, std::move(config), detect);
}

json::Json channels_strategy_defaults() { return contract::defaults_record<Channels>(); }

std::string_view channels_strategy_params_schema() { return contract::params_schema<Channels>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "channels_breakout",
    .name = "Channels Breakout Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects parallel price channels and generates breakout/breakdown signals",
    .run = channels_strategy_wrapped,
    .defaults = channels_strategy_defaults,
    .params_schema = channels_strategy_params_schema,
};

}  // namespace strategies_core::patterns::channels
