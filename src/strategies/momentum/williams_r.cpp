#include "strategies/momentum/williams_r.h"

#include "indicators/momentum/williams_r.h"
#include "strategies/momentum/level_cross.h"
#include "strategies/utils/contract.h"

namespace strategies_core::momentum::williams_r {
namespace {

namespace contract = utils::contract;
using error::StrategyError;

struct WilliamsR {
    using Config = types::configs::WilliamsRConfig;
    static constexpr std::string_view config_description = "Williams R Strategy configuration";
    static Config defaults() { return {.period = 14, .overbought = -20.0, .oversold = -80.0}; }
    static constexpr contract::Bound bounds[] = {
        {"period", 5.0, 20.0, 1.0}, {"oversold", -90.0, -70.0, 1.0}, {"overbought", -30.0, -10.0, 1.0}};
};

contract::Failure check_config(std::uint32_t period, double oversold, double overbought) {
    if (period < 2 || period > 100) return StrategyError::validation("Williams %R period must be between 2 and 100");
    constexpr std::string_view thresholds = "Williams %R thresholds must be between -100 and 0";
    if (auto f = contract::check_range(oversold, -100.0, 0.0, thresholds)) return f;
    if (auto f = contract::check_range(overbought, -100.0, 0.0, thresholds)) return f;
    if (oversold >= overbought) return StrategyError::validation("Williams %R oversold must be less than overbought");
    return std::nullopt;
}

}  // namespace

error::Result<registry::Signals> williams_r_strategy_wrapped(const registry::StrategyInput& input,
                                                             std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto read = contract::read_config<WilliamsR>(std::move(config));
    if (!read) return std::unexpected(read.error());
    const std::uint32_t period = *read->period;
    const double oversold = *read->oversold;
    const double overbought = *read->overbought;
    if (supplied)
        if (auto f = check_config(period, oversold, overbought)) return std::unexpected(std::move(*f));

    const auto highs = contract::series_or_closes(input.highs, input);
    const auto lows = contract::series_or_closes(input.lows, input);
    const std::span<const double> closes = input.closes;
    if (auto f = contract::check_min_length(highs.size(), std::size_t{period} + 1,
                                            "Insufficient data for Williams %R strategy"))
        return std::unexpected(std::move(*f));
    if (auto f = contract::check_equal_lengths({highs, lows, closes}, "All price arrays must have the same length"))
        return std::unexpected(std::move(*f));

    const auto r = indicators_core::momentum::williams_r::williams_r(highs, lows, closes, period);
    if (!r) return std::unexpected(StrategyError(r.error()));
    return level_cross::leaving_extremes(*r, closes.size(), oversold, overbought);
}

json::Json williams_r_strategy_defaults() { return contract::defaults_record<WilliamsR>(); }

std::string_view williams_r_strategy_params_schema() { return contract::params_schema<WilliamsR>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "williams_r",
    .name = "Williams %R Momentum Strategy",
    .category = "momentum",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when Williams %R crosses above oversold level and sell signals when "
                   "Williams %R crosses below overbought level",
    .run = williams_r_strategy_wrapped,
    .defaults = williams_r_strategy_defaults,
    .params_schema = williams_r_strategy_params_schema,
};

}  // namespace strategies_core::momentum::williams_r
