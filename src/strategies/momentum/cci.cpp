#include "strategies/momentum/cci.h"

#include "indicators/trend/cci.h"
#include "strategies/momentum/level_cross.h"
#include "strategies/utils/contract.h"

namespace strategies_core::momentum::cci {
namespace {

namespace contract = utils::contract;
using error::StrategyError;

struct Cci {
    using Config = types::configs::CciConfig;
    static constexpr std::string_view config_description = "CCI Strategy configuration";
    static Config defaults() { return {.period = 20, .overbought = 100.0, .oversold = -100.0}; }
    static constexpr contract::Bound bounds[] = {
        {"period", 10.0, 30.0, 1.0}, {"oversold", -150.0, -80.0, 10.0}, {"overbought", 80.0, 150.0, 10.0}};
};

}  // namespace

error::Result<registry::Signals> cci_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto read = contract::read_config<Cci>(std::move(config));
    if (!read) return std::unexpected(read.error());
    const std::uint32_t period = *read->period;
    const double oversold = *read->oversold;
    const double overbought = *read->overbought;
    if (supplied) {
        if (period < 2 || period > 100)
            return std::unexpected(StrategyError::validation("CCI period must be between 2 and 100"));
        if (oversold >= overbought)
            return std::unexpected(StrategyError::validation("CCI oversold must be less than overbought"));
    }

    const auto highs = contract::series_or_closes(input.highs, input);
    const auto lows = contract::series_or_closes(input.lows, input);
    const std::span<const double> closes = input.closes;
    if (auto f = contract::check_min_length(highs.size(), std::size_t{period} + 1,
                                            "Insufficient data for CCI strategy"))
        return std::unexpected(std::move(*f));
    if (auto f = contract::check_equal_lengths({highs, lows, closes}, "All price arrays must have the same length"))
        return std::unexpected(std::move(*f));

    const auto line = indicators_core::trend::cci::cci(highs, lows, closes, indicators_core::trend::cci::CCIConfig{period});
    if (!line) return std::unexpected(StrategyError(line.error()));
    return level_cross::entering_extremes(*line, closes.size(), oversold, overbought);
}

json::Json cci_strategy_defaults() { return contract::defaults_record<Cci>(); }

std::string_view cci_strategy_params_schema() { return contract::params_schema<Cci>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "cci",
    .name = "CCI Momentum Strategy",
    .category = "momentum",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when CCI crosses below oversold level and sell signals when CCI crosses "
                   "above overbought level",
    .run = cci_strategy_wrapped,
    .defaults = cci_strategy_defaults,
    .params_schema = cci_strategy_params_schema,
};

}  // namespace strategies_core::momentum::cci
