/*
 * Runs the Vortex strategy. It reads the period (default 14) and checks its range only when a
 * configuration was supplied, then requires at least period closes. It computes the VI+ and VI-
 * lines from highs, lows and closes, where absent highs or lows are replaced by the closes, and
 * passes both lines, the bar count and the period to the shared crossing rule. DESCRIPTOR bundles
 * these entries with the strategy's id, name and description.
 */
#include "strategies/trend/vortex.h"

#include <cstdint>

#include "indicators/trend/vortex.h"
#include "strategies/trend/signal_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::vortex {
namespace {

namespace contract = utils::contract;

// The bounds entry publishes the optimisation range for the period: 5 to 50 in steps of 1,
// narrower than the 2 to 100 that a supplied configuration may use.
struct Vortex {
    using Config = types::configs::VortexConfig;
    static constexpr std::string_view config_description = "Vortex Strategy configuration";
    static Config defaults() { return {.period = 14}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> vortex_strategy_wrapped(const registry::StrategyInput& input,
                                                         std::optional<json::Json> config) {
    // Recorded before the configuration is moved into the reader, because afterwards it can no
    // longer be asked.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<Vortex>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    // A default period skips this check; a supplied 1 or 101 fails with a validation error.
    if (supplied)
        if (auto failure = contract::check_range(period, 2, 100, "Vortex period must be between 2 and 100"))
            return std::unexpected(*failure);

    // Empty or unequal series are left to the indicator, which names them.
    const auto closes = std::span<const double>(input.closes);
    const auto highs = contract::series_or_closes(input.highs, input);
    const auto lows = contract::series_or_closes(input.lows, input);
    const std::size_t n = closes.size();
    // Example: with period 14, 13 closes fail as insufficient data and 14 pass. Empty closes also
    // fail here whenever the period is nonzero.
    if (auto failure = contract::check_min_length(n, period, "Insufficient data for Vortex strategy"))
        return std::unexpected(*failure);

    auto lines = indicators_core::trend::vortex::vortex(highs, lows, closes, period);
    // The indicator's error is returned as it is, without the wrapping the other runners apply.
    if (!lines) return std::unexpected(lines.error());

    // VI+ is passed as the first line and VI- as the second, so their order decides which crossing
    // counts as a buy.
    return rules::crossing_signals(lines->plus, lines->minus, n, period);
}

json::Json vortex_strategy_defaults() { return contract::defaults_record<Vortex>(); }

std::string_view vortex_strategy_params_schema() { return contract::params_schema<Vortex>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "vortex",
    .name = "Vortex Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when VI+ crosses above VI- and sell signals when VI+ crosses below VI-",
    .run = vortex_strategy_wrapped,
    .defaults = vortex_strategy_defaults,
    .params_schema = vortex_strategy_params_schema,
};

}  // namespace strategies_core::trend::vortex
