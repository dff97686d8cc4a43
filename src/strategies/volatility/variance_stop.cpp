/*
 * Runs the variance stop strategy. It reads the configuration through the VarianceStop traits and
 * range-checks it only when the caller passed one. It then computes the moving variance of the
 * closes and maps each bar after the warm-up through compare against the multiplier. The same
 * traits feed the defaults record and the parameter schema, and the DESCRIPTOR registers all three
 * functions under one id.
 */
#include "strategies/volatility/variance_stop.h"

#include "indicators/volatility/variance.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::volatility::variance_stop {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::variance;

// Traits read by the contract helpers. The run's own checks below use the separate limits 2 to 100
// and 0.1 to 10.0, not these bounds.
struct VarianceStop {
    using Config = types::configs::VarianceStopConfig;
    static constexpr std::string_view config_description = "Variance Stop Strategy configuration";
    static Config defaults() { return {.period = 14, .multiplier = 2.0}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"multiplier", 1.0, 5.0, 0.1}};
};

// 1 below the level, -1 above it, 0 when equal or when either is NaN.
int compare(double measure, double level) { return measure < level ? 1 : (measure > level ? -1 : 0); }

}  // namespace

error::Result<registry::Signals> variance_stop_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config) {
    // Taken before config is moved away, so the range checks below run only for a configuration
    // the caller passed in.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<VarianceStop>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const double level = *cfg->multiplier;

    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "Variance Stop period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(level, 0.1, 10.0, "Variance Stop multiplier must be between 0.1 and 10.0"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;

    auto variance = ind::variance(closes, ind::VarianceConfig{.period = period});
    if (!variance) return std::unexpected(error::StrategyError(variance.error()));

    // With the level 2.0, a variance of 1.5 gives 1 and 3.0 gives -1. A NaN variance gives 0
    // because both comparisons in compare are false.
    return utils::bar_rules::signals_from(closes.size(), period,
                                          [&](std::size_t i) { return compare((*variance)[i], level); });
}

json::Json variance_stop_strategy_defaults() { return contract::defaults_record<VarianceStop>(); }

std::string_view variance_stop_strategy_params_schema() { return contract::params_schema<VarianceStop>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "variance_stop",
    .name = "Variance Stop Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when variance is below multiplier and sell signals when it exceeds "
        "multiplier",
    .run = variance_stop_strategy_wrapped,
    .defaults = variance_stop_strategy_defaults,
    .params_schema = variance_stop_strategy_params_schema,
};

}  // namespace strategies_core::volatility::variance_stop
