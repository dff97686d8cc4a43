/*
 * Turns the commodity channel index of the bars into one contrarian signal per close. The
 * level-cross helpers read the period and the two levels, then gather highs, lows and closes. The
 * indicator computes the line, and entering_extremes marks the level crossings against the
 * oversold and overbought levels.
 */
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
    // The default period of 20 and the default levels of -100 and 100 lie inside these ranges.
    static constexpr contract::Bound bounds[] = {
        {"period", 10.0, 30.0, 1.0}, {"oversold", -150.0, -80.0, 10.0}, {"overbought", 80.0, 150.0, 10.0}};
};

}  // namespace

error::Result<registry::Signals> cci_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config) {
    const auto levels = level_cross::read_levels<Cci>(std::move(config), "CCI");
    if (!levels) return std::unexpected(levels.error());
    // Needs period + 1 bars, so with the default period of 20 the fewest closes accepted is 21.
    const auto bars =
        level_cross::high_low_close(input, std::size_t{levels->period} + 1, "Insufficient data for CCI strategy");
    if (!bars) return std::unexpected(bars.error());

    const auto line = indicators_core::trend::cci::cci(bars->highs, bars->lows, bars->closes,
                                                       indicators_core::trend::cci::CCIConfig{levels->period});
    // An indicator failure ends the run, wrapped as a StrategyError.
    if (!line) return std::unexpected(StrategyError(line.error()));
    // The output is sized to the closes; oversold is passed first and overbought second.
    return level_cross::entering_extremes(*line, bars->closes.size(), levels->oversold, levels->overbought);
}

json::Json cci_strategy_defaults() { return contract::defaults_record<Cci>(); }

std::string_view cci_strategy_params_schema() { return contract::params_schema<Cci>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "cci",
    .name = "CCI Momentum Strategy",
    .category = "momentum",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when CCI crosses below oversold level and sell signals when CCI crosses "
        "above overbought level",
    .run = cci_strategy_wrapped,
    .defaults = cci_strategy_defaults,
    .params_schema = cci_strategy_params_schema,
};

}  // namespace strategies_core::momentum::cci
