/*
 * Runs the volatility adjusted strategy. It reads the configuration through the VolatilityAdjusted
 * traits and range-checks it only when the caller passed one. It then computes the annualized
 * volatility of the closes and compares each bar after the warm-up with the target, but only up to
 * the first bar whose log return is not finite. The traits also supply the defaults record and the
 * schema that the DESCRIPTOR registers with the run function.
 */
#include "strategies/volatility/volatility_adjusted.h"

#include <cmath>

#include "indicators/volatility/annualized_volatility.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::volatility::volatility_adjusted {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::annualized_volatility;

// Traits for the contract helpers. A supplied period is checked below against 2 to 252, not
// against these bounds.
struct VolatilityAdjusted {
    using Config = types::configs::VolatilityAdjustedConfig;
    static constexpr std::string_view config_description = "Volatility Adjusted Strategy configuration";
    static Config defaults() { return {.period = 20, .targetVolatility = 0.15}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"targetVolatility", 0.05, 0.5, 0.01}};
};

// The first bar i >= 1 whose log return ln(close[i] / close[i-1]) is not finite, or the length
// when every return is finite.
std::size_t first_undefined_return(indicators_core::View closes) {
    // Closes 10, 12, 0, 11: log(12/10) is finite but log(0/12) is minus infinity, so 2 comes back
    // and bars 2 and 3 hold 0. A negative ratio or 0/0 gives NaN and stops the scan the same way.
    for (std::size_t i = 1; i < closes.size(); ++i)
        if (!std::isfinite(std::log(closes[i] / closes[i - 1]))) return i;
    // Fewer than two closes skip the loop, so no bar is cut off.
    return closes.size();
}

// 1 below the level, -1 above it, 0 when equal or when either is NaN.
int compare(double measure, double level) { return measure < level ? 1 : (measure > level ? -1 : 0); }

}  // namespace

error::Result<registry::Signals> volatility_adjusted_strategy_wrapped(const registry::StrategyInput& input,
                                                                      std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<VolatilityAdjusted>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const double target = *cfg->targetVolatility;

    if (supplied) {
        if (auto f = contract::check_range(period, 2, 252, "Volatility Adjusted period must be between 2 and 252"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(target, 0.01, 1.0,
                                           "Volatility Adjusted target_volatility must be between 0.01 and 1.0"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;

    const auto volatility = ind::annualized_volatility(closes, period);
    if (!volatility) return std::unexpected(error::StrategyError(volatility.error()));

    // The indicator writes 0.0 once a log return is not finite; that 0.0 is no reading, so those
    // bars give no signal rather than a buy.
    const std::size_t defined_until = first_undefined_return(closes);

    // With the target 0.15, a reading of 0.10 before defined_until gives 1 and 0.20 gives -1. A
    // NaN reading there still gives 0 through compare.
    return utils::bar_rules::signals_from(closes.size(), period, [&](std::size_t i) {
        return i < defined_until ? compare((*volatility)[i], target) : 0;
    });
}

json::Json volatility_adjusted_strategy_defaults() { return contract::defaults_record<VolatilityAdjusted>(); }

std::string_view volatility_adjusted_strategy_params_schema() { return contract::params_schema<VolatilityAdjusted>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "volatility_adjusted",
    .name = "Volatility Adjusted Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when annualized volatility is below target and sell signals when it "
        "exceeds target",
    .run = volatility_adjusted_strategy_wrapped,
    .defaults = volatility_adjusted_strategy_defaults,
    .params_schema = volatility_adjusted_strategy_params_schema,
};

}  // namespace strategies_core::volatility::volatility_adjusted
