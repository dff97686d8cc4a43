/*
 * Runs the bump-and-run reversal detector through the shared frame_lines runner, which is given
 * the traits type, the raw config and a detect function. The lambda only forwards the four price
 * series and the four settings to the indicator; config reading and signal building stay in the
 * runner. Defaults and the schema come from the same traits.
 */
#include "strategies/patterns/bump_and_run.h"

#include "indicators/patterns/bump_and_run.h"
#include "strategies/patterns/frame_lines.h"

namespace strategies_core::patterns::bump_and_run {
namespace {

namespace contract = utils::contract;

struct BumpAndRun {
    using Config = types::configs::BumpAndRunConfig;
    static constexpr std::string_view config_description = "Bump and Run Reversal Strategy configuration";
    // Each default sits inside its bound: 20 in 10 to 40, 0.001 in 0 to 0.01, 0.03 in 0.01 to 0.1,
    // and 80 in 40 to 160.
    static Config defaults() { return {.leadInBars = 20, .minSlope = 0.001, .bumpThreshold = 0.03, .lookback = 80}; }
    static constexpr contract::Bound bounds[] = {{"leadInBars", 10, 40, 5},
                                                 {"minSlope", 0.0, 0.01, 0.0005},
                                                 {"bumpThreshold", 0.01, 0.1, 0.01},
                                                 {"lookback", 40, 160, 20}};
};

}  // namespace

error::Result<registry::Signals> bump_and_run_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config) {
    const auto detect = [](const frame_lines::Prices& p, const BumpAndRun::Config& c) {
        // The order here (lead-in bars, slope, threshold, lookback) must match the indicator's
        // parameters; all four are unwrapped, so each must be set.
        return indicators_core::patterns::bump_and_run::bump_and_run(p.opens, p.highs, p.lows, p.closes, *c.leadInBars,
                                                                     *c.minSlope, *c.bumpThreshold, *c.lookback);
    };
    return frame_lines::run<BumpAndRun>(input, std::move(config), detect);
}

json::Json bump_and_run_strategy_defaults() { return contract::defaults_record<BumpAndRun>(); }

std::string_view bump_and_run_strategy_params_schema() { return contract::params_schema<BumpAndRun>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "bump_and_run_reversal",
    .name = "Bump and Run Reversal Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects bump and run reversals and generates signals when price returns through the trend line",
    .run = bump_and_run_strategy_wrapped,
    .defaults = bump_and_run_strategy_defaults,
    .params_schema = bump_and_run_strategy_params_schema,
};

}  // namespace strategies_core::patterns::bump_and_run
