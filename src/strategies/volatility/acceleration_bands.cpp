/*
 * Runs the acceleration bands strategy. It reads the configuration through the shared contract,
 * range-checks it only when one was supplied, computes the bands from highs, lows and closes, and
 * signals a buy where the close crosses below the lower band and a sell where it crosses above the
 * upper band. AccelerationBands is the self-description that the contract templates read for
 * defaults, optimisation bounds and schema text. DESCRIPTOR registers the run, defaults and schema
 * functions under the strategy's id.
 */
#include "strategies/volatility/acceleration_bands.h"

#include "indicators/volatility/acceleration_bands.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volatility::acceleration_bands {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::acceleration_bands;
using utils::bar_rules::buy_else_sell;
using utils::signals::crosses_above;
using utils::signals::crosses_below;

struct AccelerationBands {
    using Config = types::configs::AccelerationBandsConfig;
    static constexpr std::string_view config_description = "Acceleration Bands Strategy configuration";
    // Serves both as the values used without a configuration and as the values of fields a
    // configuration leaves absent.
    static Config defaults() { return {.period = 20, .multiplier = 4.0}; }
    // The bounds are given as doubles, so even the period's bounds are written as JSON floats
    // (5.0, not 5).
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"multiplier", 1.0, 5.0, 0.1}};
};

}  // namespace

error::Result<registry::Signals> acceleration_bands_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config) {
    // Taken before the move below, which empties `config`.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<AccelerationBands>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // Dereferencing is valid because read_config fills every absent field from defaults(), which
    // sets both.
    const std::uint32_t period = *cfg->period;
    const double multiplier = *cfg->multiplier;

    // Without a configuration the defaults are not range-checked; a supplied one is checked even
    // in fields it took from the defaults.
    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "Acceleration Bands period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(multiplier, 0.1, 10.0,
                                           "Acceleration Bands multiplier must be between 0.1 and 10.0"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;
    // An absent highs or lows series is replaced by the closes.
    const indicators_core::View highs = contract::series_or_closes(input.highs, input);
    const indicators_core::View lows = contract::series_or_closes(input.lows, input);

    auto bands = ind::ab(highs, lows, closes, period, multiplier);
    // An indicator failure is passed on as a strategy error.
    if (!bands) return std::unexpected(error::StrategyError(bands.error()));

    // The lambda is asked for each bar after the first `period`; crosses_below and crosses_above
    // give false past the end of closes or of a band.
    return utils::bar_rules::signals_from(closes.size(), period, [&](std::size_t i) {
        return buy_else_sell(crosses_below(closes, bands->lower, i), crosses_above(closes, bands->upper, i));
    });
}

json::Json acceleration_bands_strategy_defaults() { return contract::defaults_record<AccelerationBands>(); }

std::string_view acceleration_bands_strategy_params_schema() { return contract::params_schema<AccelerationBands>(); }

// constinit makes the descriptor a compile-time constant, so it is ready before any dynamic
// initialisation reads it.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "acceleration_bands",
    .name = "Acceleration Bands Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when price crosses under lower band and sell signals when price crosses "
        "over upper band",
    .run = acceleration_bands_strategy_wrapped,
    .defaults = acceleration_bands_strategy_defaults,
    .params_schema = acceleration_bands_strategy_params_schema,
};

}  // namespace strategies_core::volatility::acceleration_bands
