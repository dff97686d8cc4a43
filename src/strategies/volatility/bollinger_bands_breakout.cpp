/*
 * Turns a JSON configuration into per-bar Bollinger band signals on the closes for two strategies.
 * The breakout here calls run_bands with breakout on, and the mean reversion calls it with
 * breakout off. run_bands reads the record through the BollingerBands traits and range-checks it
 * only when the caller passed one. It then builds the bands once and tests each bar from period on
 * for a cross through the chosen buy and sell bands. The defaults, the schema and the descriptor
 * all come from the same traits, so a change to them reaches both strategies.
 */
#include "strategies/volatility/bollinger_bands_breakout.h"

#include <string>

#include "indicators/volatility/bollinger_bands.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volatility::bollinger_bands_breakout {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::bollinger_bands;
using utils::bar_rules::buy_else_sell;
using utils::signals::crosses_above;
using utils::signals::crosses_below;

// Traits read by the contract helpers: the record type, its description text, the default values
// and the schema bounds for each field.
struct BollingerBands {
    using Config = types::configs::BollingerBandsConfig;
    static constexpr std::string_view config_description = "Bollinger Bands Strategy configuration";
    static Config defaults() { return {.period = 20, .stdDev = 2.0}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"stdDev", 1.0, 3.0, 0.1}};
};

}  // namespace

error::Result<registry::Signals> run_bands(const registry::StrategyInput& input, std::optional<json::Json> config,
                                           std::string_view name, bool breakout) {
    // Taken before the move, so the range checks below run only for a caller's configuration and
    // never for the defaults.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<BollingerBands>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const double std_dev = *cfg->stdDev;

    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, std::string(name) + " period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f =
                contract::check_range(std_dev, 0.1, 5.0, std::string(name) + " std_dev must be between 0.1 and 5.0"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;

    auto bands = ind::bb(closes, ind::BBConfig{.period = period, .stdDev = std_dev});
    if (!bands) return std::unexpected(error::StrategyError(bands.error()));
    // Breakout buys a cross up through the upper band and sells one down through the lower band.
    // With breakout false the roles swap, so the same cross tests read as a close coming back
    // inside the bands.
    const auto& buy_level = breakout ? bands->upper : bands->lower;
    const auto& sell_level = breakout ? bands->lower : bands->upper;

    return utils::bar_rules::signals_from(closes.size(), period, [&](std::size_t i) {
        return buy_else_sell(crosses_above(closes, buy_level, i), crosses_below(closes, sell_level, i));
    });
}

error::Result<registry::Signals> bollinger_bands_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                           std::optional<json::Json> config) {
    return run_bands(input, std::move(config), "Bollinger Bands Breaknout", true);
}

json::Json bollinger_bands_breakout_strategy_defaults() { return contract::defaults_record<BollingerBands>(); }

std::string_view bollinger_bands_breakout_strategy_params_schema() { return contract::params_schema<BollingerBands>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "bollinger_bands",
    .name = "Bollinger Bands Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when price crosses above upper band and sell signals when price crosses "
        "below lower band",
    .run = bollinger_bands_breakout_strategy_wrapped,
    .defaults = bollinger_bands_breakout_strategy_defaults,
    .params_schema = bollinger_bands_breakout_strategy_params_schema,
};

}  // namespace strategies_core::volatility::bollinger_bands_breakout
