/*
 * Compares the moving standard deviation of the closes with a fixed level and emits 1 on bars
 * where it is below, -1 where it is above. The wrapped function reads and checks the
 * configuration, computes the deviation series and passes a per-bar comparison to the shared
 * bar-rule helper along with the bar count and period. The level is in the closes' own price
 * units, not a fraction of the price.
 */
#include "strategies/volatility/standard_deviation.h"

#include "indicators/volatility/moving_standard_deviation.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::volatility::standard_deviation {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::moving_standard_deviation;

struct StandardDeviation {
    using Config = types::configs::StandardDeviationConfig;
    static constexpr std::string_view config_description = "Standard Deviation Strategy configuration";
    static Config defaults() { return {.period = 14, .threshold = 2.0}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"threshold", 1.0, 5.0, 0.1}};
};

// 1 below the level, -1 above it, 0 when equal or when either is NaN.
int compare(double measure, double level) { return measure < level ? 1 : (measure > level ? -1 : 0); }

}  // namespace

error::Result<registry::Signals> standard_deviation_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<StandardDeviation>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const double threshold = *cfg->threshold;

    // Only a supplied configuration is checked. Its ranges, 2 to 100 and 0.1 to 10, are wider than
    // the bounds rows.
    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "Standard Deviation period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(threshold, 0.1, 10.0,
                                           "Standard Deviation threshold must be between 0.1 and 10.0"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;

    // Deviation failures, such as unusable closes or period, are returned as a strategy error.
    auto deviation = ind::mstd(closes, ind::MSTDConfig{.period = period});
    if (!deviation) return std::unexpected(error::StrategyError(deviation.error()));

    // Example with threshold 2.0: a deviation of 1.5 gives 1, 2.5 gives -1, and exactly 2.0 or NaN
    // gives 0. The lambda reads the deviation by reference, so it must not outlive this call.
    return utils::bar_rules::signals_from(closes.size(), period,
                                          [&](std::size_t i) { return compare((*deviation)[i], threshold); });
}

json::Json standard_deviation_strategy_defaults() { return contract::defaults_record<StandardDeviation>(); }

std::string_view standard_deviation_strategy_params_schema() { return contract::params_schema<StandardDeviation>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "standard_deviation",
    .name = "Standard Deviation Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when standard deviation is below threshold and sell signals when it "
        "exceeds threshold",
    .run = standard_deviation_strategy_wrapped,
    .defaults = standard_deviation_strategy_defaults,
    .params_schema = standard_deviation_strategy_params_schema,
};

}  // namespace strategies_core::volatility::standard_deviation
