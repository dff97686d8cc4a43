/*
 * Runs the WMA confirmation strategy. The configuration is read with two default records: one used
 * when no configuration is given, and one filling fields a supplied configuration leaves out. The
 * period and threshold are checked only when supplied, the closes must outnumber the period and be
 * finite, and the weighted moving average of the closes is passed with the threshold to the shared
 * change rule. DESCRIPTOR bundles these entries with the strategy's id, name and description.
 */
#include "strategies/trend/wma_confirmation.h"

#include "indicators/primitives.h"
#include "strategies/trend/signal_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::wma_confirmation {
namespace {

namespace contract = utils::contract;
using Config = types::configs::WmaConfirmationConfig;

struct WmaConfirmation {
    using Config = types::configs::WmaConfirmationConfig;
    static constexpr std::string_view config_description = "WMA Confirmation Strategy configuration";
    // The values without a configuration, which the defaults record publishes.
    static Config defaults() { return {.period = 14, .threshold = 0.02}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"threshold", 0.0001, 0.01, 0.0001}};
};

// What a field left absent by a supplied configuration takes.
constexpr Config ABSENT_DEFAULTS{.period = 20, .threshold = 0.001};

}  // namespace

error::Result<registry::Signals> wma_confirmation_strategy_wrapped(const registry::StrategyInput& input,
                                                                   std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    // Unlike the sibling runners, this calls read_config_record with both records explicitly.
    // Example: no configuration gives period 14 and threshold 0.02, while {"period": 30} gives
    // period 30 and threshold 0.001.
    auto cfg = contract::read_config_record(std::move(config), WmaConfirmation::defaults(), ABSENT_DEFAULTS);
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const double threshold = *cfg->threshold;
    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "WMA period must be between 2 and 100"))
            return std::unexpected(*f);
        // Written as a negated comparison so that zero, negatives and NaN are all rejected; no
        // upper limit is checked.
        if (!(threshold > 0.0))
            return std::unexpected(error::StrategyError::validation("WMA threshold must be positive"));
    }
    const std::size_t n = input.closes.size();
    // One close more than the period is required: period 14 needs 15 closes. The sum is formed in
    // size_t.
    if (auto f =
            contract::check_min_length(n, std::size_t{period} + 1, "Insufficient data for WMA Confirmation strategy"))
        return std::unexpected(*f);
    // The error is the indicators' invalid-input error for non-finite values, so its text matches
    // what indicator-based runners report.
    if (auto f = contract::check_finite({input.closes})) return std::unexpected(*f);

    // The primitive returns the averages directly, with no error to test.
    const auto w = indicators_core::trend::wma::wma_internal(input.closes, period);
    // The threshold is passed unchanged in price units per bar, without scaling by price.
    return rules::change_signals(w, threshold, n, period);
}

json::Json wma_confirmation_strategy_defaults() { return contract::defaults_record<WmaConfirmation>(); }

std::string_view wma_confirmation_strategy_params_schema() { return contract::params_schema<WmaConfirmation>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "wma_confirmation",
    .name = "WMA Confirmation Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when WMA slope is above threshold and sell signals when WMA slope is below "
        "negative threshold",
    .run = wma_confirmation_strategy_wrapped,
    .defaults = wma_confirmation_strategy_defaults,
    .params_schema = wma_confirmation_strategy_params_schema,
};

}  // namespace strategies_core::trend::wma_confirmation
