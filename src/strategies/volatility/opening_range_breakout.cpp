/*
 * Turns a consolidation test into one signal per bar: -1 on bars whose recent range is narrow, 1
 * on every other bar. The wrapped function reads and checks the configuration, then takes closes,
 * highs and lows of one length from the input. It asks the signals helper which bars are quiet and
 * maps each flag to a signal. The defaults, schema and descriptor hand the strategy to the
 * registry.
 */
#include "strategies/volatility/opening_range_breakout.h"

#include <vector>

#include "indicators/primitives.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volatility::opening_range_breakout {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

// Traits the contract helpers read: the config type, its description, its defaults and the
// per-field bounds rows. The bounds for lookback (5 to 20) lie inside the range the wrapped
// function checks (2 to 50).
struct OpeningRangeBreakout {
    using Config = types::configs::OpeningRangeBreakoutConfig;
    static constexpr std::string_view config_description = "Opening Range Breakout Strategy configuration";
    static Config defaults() { return {.lookback = 10, .thresholdPct = 0.02}; }
    static constexpr contract::Bound bounds[] = {{"lookback", 5.0, 20.0, 1.0}, {"thresholdPct", 0.005, 0.05, 0.005}};
};

}  // namespace

error::Result<registry::Signals> opening_range_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                         std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<OpeningRangeBreakout>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t lookback = *cfg->lookback;
    const double threshold = *cfg->thresholdPct;
    // Ranges are enforced only when the caller passed a configuration. The defaults, 10 and 0.02,
    // already sit inside 2 to 50 and 0.001 to 0.1.
    if (supplied) {
        if (auto f = contract::check_range(lookback, 2, 50, "Opening Range Breakout lookback must be between 2 and 50"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(threshold, 0.001, 0.1,
                                           "Opening Range Breakout threshold_pct must be between 0.001 and 0.1"))
            return std::unexpected(*f);
    }

    // The window reads highs and lows up to the last bar of the closes.
    const auto series = contract::equal_high_low_close(input, "All input arrays must have equal length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, highs, lows] = *series;

    const std::vector<std::uint8_t> quiet = signals::consolidating_bars(highs, lows, closes, lookback, threshold);
    registry::Signals out;
    out.reserve(closes.size());
    // Quiet flags become -1 and all others become 1, so no bar holds 0. With lookback 10 and
    // threshold 0.02, a bar with close 100 whose last ten bars span at most 2 reads -1.
    for (const std::uint8_t q : quiet) out.push_back(q ? -1 : 1);
    return out;
}

json::Json opening_range_breakout_strategy_defaults() { return contract::defaults_record<OpeningRangeBreakout>(); }

std::string_view opening_range_breakout_strategy_params_schema() {
    return contract::params_schema<OpeningRangeBreakout>();
}

// constinit makes the descriptor constant-initialised, so the registry can read it during static
// initialisation.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "opening_range_breakout",
    .name = "Opening Range Breakout Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals on breakout from consolidation and sell signals during consolidation",
    .run = opening_range_breakout_strategy_wrapped,
    .defaults = opening_range_breakout_strategy_defaults,
    .params_schema = opening_range_breakout_strategy_params_schema,
};

}  // namespace strategies_core::volatility::opening_range_breakout
