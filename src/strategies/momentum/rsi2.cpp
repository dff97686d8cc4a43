#include "strategies/momentum/rsi2.h"

#include "indicators/momentum/rsi.h"
#include "strategies/momentum/level_cross.h"
#include "strategies/utils/contract.h"

namespace strategies_core::momentum::rsi2 {
namespace {

namespace contract = utils::contract;
using error::StrategyError;

struct Rsi2 {
    using Config = types::configs::Rsi2Config;
    static constexpr std::string_view config_description = "RSI2 Strategy configuration";
    static Config defaults() { return {.period = 14, .overbought = 70.0, .oversold = 30.0}; }
    static constexpr contract::Bound bounds[] = {
        {"period", 5.0, 30.0, 1.0}, {"oversold", 10.0, 40.0, 5.0}, {"overbought", 60.0, 90.0, 5.0}};
};

contract::Failure check_config(std::uint32_t period, double oversold, double overbought) {
    if (period < 2 || period > 100) return StrategyError::validation("RSI2 period must be between 2 and 100");
    constexpr std::string_view thresholds = "RSI2 thresholds must be between 0 and 100";
    if (auto f = contract::check_range(oversold, 0.0, 100.0, thresholds)) return f;
    if (auto f = contract::check_range(overbought, 0.0, 100.0, thresholds)) return f;
    if (oversold >= overbought) return StrategyError::validation("RSI2 oversold must be less than overbought");
    return std::nullopt;
}

}  // namespace

error::Result<registry::Signals> rsi2_strategy_wrapped(const registry::StrategyInput& input,
                                                       std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto read = contract::read_config<Rsi2>(std::move(config));
    if (!read) return std::unexpected(read.error());
    const std::uint32_t period = *read->period;
    const double oversold = *read->oversold;
    const double overbought = *read->overbought;
    if (supplied)
        if (auto f = check_config(period, oversold, overbought)) return std::unexpected(std::move(*f));

    const auto& closes = input.closes;
    if (auto f = contract::check_min_length(closes.size(), std::size_t{period} + 1,
                                            "Insufficient data for RSI2 strategy"))
        return std::unexpected(std::move(*f));

    const auto r = indicators_core::momentum::rsi::rsi(closes, period);
    return level_cross::leaving_extremes(r, closes.size(), oversold, overbought);
}

json::Json rsi2_strategy_defaults() { return contract::defaults_record<Rsi2>(); }

std::string_view rsi2_strategy_params_schema() { return contract::params_schema<Rsi2>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "rsi2",
    .name = "RSI2 Momentum Strategy",
    .category = "momentum",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when RSI crosses above oversold level and sell signals when RSI crosses "
                   "below overbought level",
    .run = rsi2_strategy_wrapped,
    .defaults = rsi2_strategy_defaults,
    .params_schema = rsi2_strategy_params_schema,
};

}  // namespace strategies_core::momentum::rsi2
