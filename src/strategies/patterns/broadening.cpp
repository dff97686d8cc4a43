/*
 * Runs the broadening formation detector through the shared frame_lines runner, which is given the
 * traits type, the raw config and a detect function. The detect lambda only forwards the four
 * price series and the three settings to the indicator, so all config reading and signal building
 * sits in the runner. Defaults and the schema come from the same traits.
 */
#include "strategies/patterns/broadening.h"

#include "indicators/patterns/broadening.h"
#include "strategies/patterns/frame_lines.h"

namespace strategies_core::patterns::broadening {
namespace {

namespace contract = utils::contract;

struct Broadening {
    using Config = types::configs::BroadeningConfig;
    static constexpr std::string_view config_description = "Broadening Formation Strategy configuration";
    // The defaults are 3 points, a slope tolerance of 0.0005 and 120 bars, each inside its bound
    // below.
    static Config defaults() { return {.minPoints = 3, .tolerance = 0.0005, .lookback = 120}; }
    static constexpr contract::Bound bounds[] = {
        {"minPoints", 2, 6, 1}, {"tolerance", 0.0, 0.01, 0.0001}, {"lookback", 60, 240, 20}};
};

}  // namespace

error::Result<registry::Signals> broadening_strategy_wrapped(const registry::StrategyInput& input,
                                                             std::optional<json::Json> config) {
    const auto detect = [](const frame_lines::Prices& p, const Broadening::Config& c) {
        // Each setting is unwrapped with *, so this relies on the runner handing over a config
        // with every field set.
        return indicators_core::patterns::broadening::broadening(p.opens, p.highs, p.lows, p.closes, *c.minPoints,
                                                                 *c.tolerance, *c.lookback);
    };
    return frame_lines::run<Broadening>(input, std::move(config), detect);
}

json::Json broadening_strategy_defaults() { return contract::defaults_record<Broadening>(); }

std::string_view broadening_strategy_params_schema() { return contract::params_schema<Broadening>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "broadening_breakout",
    .name = "Broadening Formation Breakout Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects broadening (expanding range) formations and generates breakout signals",
    .run = broadening_strategy_wrapped,
    .defaults = broadening_strategy_defaults,
    .params_schema = broadening_strategy_params_schema,
};

}  // namespace strategies_core::patterns::broadening
