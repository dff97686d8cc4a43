/*
 * Turns bars into mean-reversion signals through the shared vwap_levels::run. This file supplies
 * the config traits and a per-bar rule: buy when the close falls through the VWAP lowered by the
 * deviation threshold, sell when it rises through the VWAP itself. All validation and the VWAP
 * computation are in vwap_levels. The defaults, schema and DESCRIPTOR register it with the other
 * volume strategies.
 */
#include "strategies/volume/vwap_reversion.h"

#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"
#include "strategies/volume/vwap_levels.h"

namespace strategies_core::volume::vwap_reversion {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

// Trait bundle from which read_config, defaults_record and params_schema take this strategy's
// config, description, defaults and bounds.
struct VwapReversion {
    using Config = types::configs::VwapReversionConfig;
    static constexpr std::string_view config_description = "VWAP Reversion Strategy configuration";
    // With these defaults and a bar whose VWAP is 100, the buy level is 98 and the sell level is
    // 100.
    static Config defaults() { return {.period = 14, .deviationThreshold = 0.02}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"deviationThreshold", 0.01, 0.1, 0.005}};
};

}  // namespace

error::Result<registry::Signals> vwap_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                 std::optional<json::Json> config) {
    auto cfg = contract::read_config<VwapReversion>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // Taken by value into the lambda and also passed to the run for its 0.001..0.1 range check.
    const double threshold = *cfg->deviationThreshold;
    // An invalid period, threshold or series length fails inside run before the lambda is ever
    // called.
    return vwap_levels::run(input, *cfg->period, threshold, "Deviation threshold must be between 0.001 and 0.1",
                            "Insufficient data for VWAP Reversion strategy",
                            [threshold](std::span<const double> closes, double vwap, std::size_t i) -> std::int8_t {
                                // A fall through the lowered VWAP buys, a rise back through the VWAP itself sells; both
                                // levels are bar i's, for the previous close as well.
                                if (signals::crosses_below_level(closes, (1.0 - threshold) * vwap, i)) return 1;
                                // Checked only when no buy fired. A close crossing below 98 is a
                                // buy even if it also moved relative to 100 on the same bar.
                                if (signals::crosses_above_level(closes, vwap, i)) return -1;
                                return 0;
                            });
}

// The defaults record mirrors VwapReversion::defaults().
json::Json vwap_reversion_strategy_defaults() { return contract::defaults_record<VwapReversion>(); }

std::string_view vwap_reversion_strategy_params_schema() { return contract::params_schema<VwapReversion>(); }

// constinit makes the descriptor part of constant initialisation, so its order relative to the
// registry's own statics does not matter.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "vwap_reversion",
    .name = "VWAP Reversion",
    .category = "volume",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when price crosses below VWAP - deviation threshold, sell signals when "
        "price crosses above VWAP + deviation threshold",
    .run = vwap_reversion_strategy_wrapped,
    .defaults = vwap_reversion_strategy_defaults,
    .params_schema = vwap_reversion_strategy_params_schema,
};

}  // namespace strategies_core::volume::vwap_reversion
