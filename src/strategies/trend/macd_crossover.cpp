/*
 * Runs the MACD crossover strategy by reading its own configuration record and passing the
 * effective periods to the MACD strategy's shared macd_line_signals. For the same periods and
 * closes, the two strategies therefore produce the same signals.
 */
#include "strategies/trend/macd_crossover.h"

#include "strategies/trend/macd.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::macd_crossover {
namespace {

namespace contract = utils::contract;

struct MacdCrossover {
    using Config = types::configs::MacdCrossoverConfig;
    static constexpr std::string_view config_description = "MACD Crossover Strategy configuration";
    static Config defaults() { return {.fastPeriod = 12, .slowPeriod = 26, .signalPeriod = 9}; }
    // Unlike the MACD strategy's table, this one lets slowPeriod start at 15. The runtime checks
    // in macd_line_signals do not read this table.
    static constexpr contract::Bound bounds[] = {
        {"fastPeriod", 5.0, 20.0, 1.0}, {"slowPeriod", 15.0, 50.0, 1.0}, {"signalPeriod", 5.0, 20.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> macd_crossover_strategy_wrapped(const registry::StrategyInput& input,
                                                                 std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<MacdCrossover>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // A supplied configuration turns on the range checks. Only this message tells this strategy's
    // shortfall apart from the MACD strategy's.
    return macd::macd_line_signals(input.closes, supplied, *cfg->fastPeriod, *cfg->slowPeriod, *cfg->signalPeriod,
                                   "Insufficient data for MACD Crossover strategy");
}

json::Json macd_crossover_strategy_defaults() { return contract::defaults_record<MacdCrossover>(); }

std::string_view macd_crossover_strategy_params_schema() { return contract::params_schema<MacdCrossover>(); }

// The description matches the MACD descriptor's, so the id, the name and the run function are what
// set the two apart.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "macd_crossover",
    .name = "MACD Crossover Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when MACD line crosses above signal line and sell signals when MACD line "
        "crosses below signal line",
    .run = macd_crossover_strategy_wrapped,
    .defaults = macd_crossover_strategy_defaults,
    .params_schema = macd_crossover_strategy_params_schema,
};

}  // namespace strategies_core::trend::macd_crossover
