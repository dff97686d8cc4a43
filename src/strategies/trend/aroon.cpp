/*
 * Runs the Aroon trend strategy. It reads the configuration over the Aroon defaults and
 * range-checks the period only for a supplied configuration. It then obtains the high and low
 * series through series_or_closes, requires at least period of them and computes the Aroon up and
 * down lines. From bar period on, each bar takes its value from buy_else_sell applied to two level
 * crossings. DESCRIPTOR publishes the run with the defaults record and schema.
 */
#include "strategies/trend/aroon.h"

#include <cstdint>

#include "indicators/trend/aroon.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::trend::aroon {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

struct Aroon {
    using Config = types::configs::AroonConfig;
    static constexpr std::string_view config_description = "Aroon Strategy configuration";
    static Config defaults() { return {.period = 14, .overbought = 70.0, .oversold = 30.0}; }
    static constexpr contract::Bound bounds[] = {
        {"period", 5.0, 30.0, 1.0}, {"overbought", 60.0, 90.0, 5.0}, {"oversold", 10.0, 40.0, 5.0}};
};

}  // namespace

error::Result<registry::Signals> aroon_strategy_wrapped(const registry::StrategyInput& input,
                                                        std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<Aroon>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const double overbought = *cfg->overbought;
    const double oversold = *cfg->oversold;
    // The overbought and oversold levels are never range-checked here, whether supplied or not.
    if (supplied)
        if (auto failure = contract::check_range(period, 2, 100, "Aroon period must be between 2 and 100"))
            return std::unexpected(*failure);

    const auto highs = contract::series_or_closes(input.highs, input);
    const auto lows = contract::series_or_closes(input.lows, input);
    // n comes from the highs as returned, and the length check and the bar rule both work on it.
    const std::size_t n = highs.size();
    // Exactly period bars pass the check: 14 with the defaults.
    if (auto failure = contract::check_min_length(n, period, "Insufficient data for Aroon strategy"))
        return std::unexpected(*failure);

    auto lines = indicators_core::trend::aroon::aroon(highs, lows, indicators_core::trend::aroon::AroonConfig{period});
    // The indicator error is returned as it stands, with no explicit StrategyError wrapping.
    if (!lines) return std::unexpected(lines.error());

    // period is handed to signals_from in the first-bar position, the same position that
    // directional_signals fills with 3 * period.
    return utils::bar_rules::signals_from(n, period, [&](std::size_t i) {
        // The up line is tested for rising through overbought and the down line for falling
        // through oversold; with the defaults, Aroon Up going from 64 to 79 and Aroon Down going
        // from 36 to 21 are the two crossings.
        return utils::bar_rules::buy_else_sell(signals::crosses_above_level(lines->up, overbought, i),
                                               signals::crosses_below_level(lines->down, oversold, i));
    });
}

json::Json aroon_strategy_defaults() { return contract::defaults_record<Aroon>(); }

std::string_view aroon_strategy_params_schema() { return contract::params_schema<Aroon>(); }

// Statically initialised through constinit; no metadata function is set.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "aroon",
    .name = "Aroon Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Generates buy signals when Aroon Up crosses over overbought level and sell signals when Aroon Down "
        "crosses under oversold level",
    .run = aroon_strategy_wrapped,
    .defaults = aroon_strategy_defaults,
    .params_schema = aroon_strategy_params_schema,
};

}  // namespace strategies_core::trend::aroon
