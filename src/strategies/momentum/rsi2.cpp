/*
 * Runs the RSI2 rule with the same RSI indicator and leaving-extremes rule as the RSI strategy.
 * Its checks go through read_levels instead, so they touch only a supplied configuration, add the
 * 0 to 100 range for both levels, and require oversold below overbought.
 */
#include "strategies/momentum/rsi2.h"

#include "indicators/momentum/rsi.h"
#include "strategies/momentum/level_cross.h"
#include "strategies/utils/contract.h"

namespace strategies_core::momentum::rsi2 {
namespace {

namespace contract = utils::contract;

// The bounds match those of the RSI record.
struct Rsi2 {
    using Config = types::configs::Rsi2Config;
    static constexpr std::string_view config_description = "RSI2 Strategy configuration";
    // Designated initializers must follow Rsi2Config's declaration order, hence overbought before
    // oversold.
    static Config defaults() { return {.period = 14, .overbought = 70.0, .oversold = 30.0}; }
    static constexpr contract::Bound bounds[] = {
        {"period", 5.0, 30.0, 1.0}, {"oversold", 10.0, 40.0, 5.0}, {"overbought", 60.0, 90.0, 5.0}};
};

}  // namespace

error::Result<registry::Signals> rsi2_strategy_wrapped(const registry::StrategyInput& input,
                                                       std::optional<json::Json> config) {
    // Checks the period, then oversold and overbought against the range, then their order. A
    // supplied period 14 with overbought 30 and oversold 70 passes the range and fails "RSI2
    // oversold must be less than overbought".
    const auto levels = level_cross::read_levels<Rsi2>(
        std::move(config), "RSI2", level_cross::LevelRange{0.0, 100.0, "RSI2 thresholds must be between 0 and 100"});
    if (!levels) return std::unexpected(levels.error());

    const auto& closes = input.closes;
    // The period is widened to size_t before adding one. For example, period 14 needs 15 closes.
    if (auto f = contract::check_min_length(closes.size(), std::size_t{levels->period} + 1,
                                            "Insufficient data for RSI2 strategy"))
        return std::unexpected(std::move(*f));

    const auto r = indicators_core::momentum::rsi::rsi(closes, levels->period);
    // There is one signal per close; bars past the RSI's end give 0.
    return level_cross::leaving_extremes(r, closes.size(), levels->oversold, levels->overbought);
}

json::Json rsi2_strategy_defaults() { return contract::defaults_record<Rsi2>(); }

std::string_view rsi2_strategy_params_schema() { return contract::params_schema<Rsi2>(); }

// Registers the three functions above under the id "rsi2".
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "rsi2",
    .name = "RSI2 Momentum Strategy",
    .category = "momentum",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when RSI crosses above oversold level and sell signals when RSI crosses "
        "below overbought level",
    .run = rsi2_strategy_wrapped,
    .defaults = rsi2_strategy_defaults,
    .params_schema = rsi2_strategy_params_schema,
};

}  // namespace strategies_core::momentum::rsi2
