/*
 * Runs the ROC level-cross rule. read_levels reads the record and checks a supplied one, the
 * closes are checked for length, and the rate of change is computed. Its leading fillers are then
 * blanked to NaN, and the result goes to the shared leaving-extremes rule. An indicator failure
 * comes back as a StrategyError rather than as signals.
 */
#include "strategies/momentum/roc.h"

#include <algorithm>
#include <limits>

#include "indicators/momentum/rate_of_change.h"
#include "strategies/momentum/level_cross.h"
#include "strategies/utils/contract.h"

namespace strategies_core::momentum::roc {
namespace {

namespace contract = utils::contract;
using error::StrategyError;

struct Roc {
    using Config = types::configs::RocConfig;
    static constexpr std::string_view config_description = "ROC Strategy configuration";
    // The default levels sit symmetrically at -10 and 10 around zero; designated initializers keep
    // RocConfig's field order.
    static Config defaults() { return {.period = 14, .overbought = 10.0, .oversold = -10.0}; }
    static constexpr contract::Bound bounds[] = {
        {"period", 5.0, 50.0, 1.0}, {"oversold", -50.0, -5.0, 5.0}, {"overbought", 5.0, 50.0, 5.0}};
};

}  // namespace

error::Result<registry::Signals> roc_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config) {
    // Checks a supplied configuration for period 2 to 100 and oversold below overbought; no range
    // is passed, so the levels themselves are unbounded.
    const auto levels = level_cross::read_levels<Roc>(std::move(config), "ROC");
    if (!levels) return std::unexpected(levels.error());
    const std::uint32_t period = levels->period;

    const auto& closes = input.closes;
    // The period is widened to size_t before adding one. For example, period 14 needs 15 closes.
    if (auto f =
            contract::check_min_length(closes.size(), std::size_t{period} + 1, "Insufficient data for ROC strategy"))
        return std::unexpected(std::move(*f));

    auto rate = indicators_core::momentum::price_rate_of_change::price_rate_of_change(closes, period);
    // The indicator's own error is wrapped as a StrategyError and returned in place of any
    // signals.
    if (!rate) return std::unexpected(StrategyError(rate.error()));
    // Bars before `period` have no earlier close to compare with; the indicator's 0.0 there is
    // a filler, and a crossing read against it would be made up.
    std::fill_n(rate->begin(), std::min<std::size_t>(period, rate->size()), std::numeric_limits<double>::quiet_NaN());
    // A buy is a climb up through oversold, a sell a fall down through overbought.
    return level_cross::leaving_extremes(*rate, closes.size(), levels->oversold, levels->overbought);
}

json::Json roc_strategy_defaults() { return contract::defaults_record<Roc>(); }

std::string_view roc_strategy_params_schema() { return contract::params_schema<Roc>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "roc",
    .name = "ROC Momentum Strategy",
    .category = "momentum",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when ROC crosses above oversold level and sell signals when ROC crosses "
        "below overbought level",
    .run = roc_strategy_wrapped,
    .defaults = roc_strategy_defaults,
    .params_schema = roc_strategy_params_schema,
};

}  // namespace strategies_core::momentum::roc
