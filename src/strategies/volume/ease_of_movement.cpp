/*
 * Runs the ease of movement strategy. The period comes through the EaseOfMovement traits, and the
 * shared checked_series validates the price series and the period. The indicator is computed from
 * highs, lows and volumes, and its crossings of zero become the signals. The traits also back the
 * defaults record and the schema registered in the DESCRIPTOR.
 */
#include "strategies/volume/ease_of_movement.h"

#include <limits>
#include <vector>

#include "indicators/volume/ease_of_movement.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"
#include "strategies/volume/accumulation_distribution.h"

namespace strategies_core::volume::ease_of_movement {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
using signals::Through;

struct EaseOfMovement {
    using Config = types::configs::EaseOfMovementConfig;
    static constexpr std::string_view config_description = "Ease of Movement Strategy configuration";
    static Config defaults() { return {.period = 14}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}};
};

}  // namespace

// The bars are those of the closes: every supplied series must match them, and there is one
// signal per close. The closes themselves enter the indicator only where they stand in for an
// absent series.
error::Result<registry::Signals> ease_of_movement_strategy_wrapped(const registry::StrategyInput& input,
                                                                   std::optional<json::Json> config) {
    auto cfg = contract::read_config<EaseOfMovement>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    // This shared check also holds the period to 5 to 50 and needs period + 1 bars, for the
    // defaults as well.
    const auto series =
        accumulation_distribution::checked_series(input, period, "Insufficient data for Ease of Movement strategy");
    if (!series) return std::unexpected(series.error());
    // The closes are bound only for their length, which sets the signal count.
    const auto [closes, highs, lows, volumes] = *series;

    auto eom = indicators_core::volume::ease_of_movement::ease_of_movement(highs, lows, volumes, period);
    // Up through 0.0 is passed first and down through 0.0 second, the buy and the sell.
    return signals::level_cross_signals(eom, closes.size(), period, Through::up, 0.0, Through::down, 0.0);
}

json::Json ease_of_movement_strategy_defaults() { return contract::defaults_record<EaseOfMovement>(); }

std::string_view ease_of_movement_strategy_params_schema() { return contract::params_schema<EaseOfMovement>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "ease_of_movement",
    .name = "Ease of Movement",
    .category = "volume",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when EOM crosses above zero, sell signals when EOM crosses below zero",
    .run = ease_of_movement_strategy_wrapped,
    .defaults = ease_of_movement_strategy_defaults,
    .params_schema = ease_of_movement_strategy_params_schema,
};

}  // namespace strategies_core::volume::ease_of_movement
