/*
 * Turns bars into breakout signals through the shared vwap_levels::run. This file supplies only
 * the config traits and a per-bar rule: buy when the close crosses above the VWAP raised by the
 * threshold, sell when it crosses below the VWAP. The series, period, threshold and length checks,
 * and the VWAP itself, all come from vwap_levels. The defaults, schema and DESCRIPTOR follow the
 * same pattern as the other volume strategies.
 */
#include "strategies/volume/vwap_breakout.h"

#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"
#include "strategies/volume/vwap_levels.h"

namespace strategies_core::volume::vwap_breakout {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

// Trait bundle read by the contract templates for the config, the defaults and the schema.
struct VwapBreakout {
    using Config = types::configs::VwapBreakoutConfig;
    static constexpr std::string_view config_description = "VWAP Breakout Strategy configuration";
    // With these defaults and a bar whose VWAP is 100, the buy level is 101.
    static Config defaults() { return {.period = 14, .breakoutThreshold = 0.01}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"breakoutThreshold", 0.005, 0.1, 0.005}};
};

}  // namespace

error::Result<registry::Signals> vwap_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config) {
    auto cfg = contract::read_config<VwapBreakout>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // Copied out so the lambda can capture it by value and the same number goes to both the range
    // check and the rule.
    const double threshold = *cfg->breakoutThreshold;
    // The run checks the threshold against 0.001..0.1 and calls the lambda only for bars from
    // period on. The lambda receives that bar's VWAP as a plain number.
    return vwap_levels::run(input, *cfg->period, threshold, "Breakout threshold must be between 0.001 and 0.1",
                            "Insufficient data for VWAP Breakout strategy",
                            [threshold](std::span<const double> closes, double vwap, std::size_t i) -> std::int8_t {
                                // Both levels are bar i's, for the previous close as well; the sell level is the VWAP
                                // itself.
                                if (signals::crosses_above_level(closes, (1.0 + threshold) * vwap, i)) return 1;
                                // Only reached when no buy fired on this bar. Because the sell
                                // level sits below the buy level, a close between VWAP and VWAP ×
                                // (1 + threshold) triggers neither signal.
                                if (signals::crosses_below_level(closes, vwap, i)) return -1;
                                return 0;
                            });
}

// Built from VwapBreakout::defaults().
json::Json vwap_breakout_strategy_defaults() { return contract::defaults_record<VwapBreakout>(); }

std::string_view vwap_breakout_strategy_params_schema() { return contract::params_schema<VwapBreakout>(); }

// Constant-initialised so the registry can read it during static initialisation.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "vwap_breakout",
    .name = "VWAP Breakout",
    .category = "volume",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when price crosses above VWAP + breakout threshold, sell signals when price "
        "crosses below VWAP",
    .run = vwap_breakout_strategy_wrapped,
    .defaults = vwap_breakout_strategy_defaults,
    .params_schema = vwap_breakout_strategy_params_schema,
};

}  // namespace strategies_core::volume::vwap_breakout
