/*
 * Keeps a flat, long or short position driven by the z-score of the closes and emits a signal only
 * when the position changes. The wrapped function reads and checks the configuration and asks the
 * indicator for the z-score series. It then runs a three-state machine over the bars, allowing at
 * most one transition per bar. The defaults, schema and descriptor expose the strategy to the
 * registry.
 */
#include "strategies/volatility/pairs_trading.h"

#include "indicators/volatility/z_score.h"
#include "strategies/utils/contract.h"

namespace strategies_core::volatility::pairs_trading {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::z_score;

struct PairsTrading {
    using Config = types::configs::PairsTradingConfig;
    static constexpr std::string_view config_description = "Pairs Trading Strategy configuration";
    static Config defaults() { return {.period = 100, .entryThreshold = 2.0, .exitThreshold = 0.5}; }
    static constexpr contract::Bound bounds[] = {
        {"period", 20.0, 200.0, 10.0}, {"entryThreshold", 1.0, 3.0, 0.1}, {"exitThreshold", 0.1, 1.0, 0.1}};
};

// Position carried from bar to bar. Each bar's signal depends on it as well as on that bar's
// z-score.
enum class Position { Flat, Long, Short };

}  // namespace

error::Result<registry::Signals> pairs_trading_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<PairsTrading>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const double entry = *cfg->entryThreshold, exit = *cfg->exitThreshold;
    // All three values are checked only for a supplied configuration. Nothing requires the exit
    // level to lie below the entry level.
    if (supplied) {
        if (auto f = contract::check_range(period, 2, 500, "Pairs Trading period must be between 2 and 500"))
            return std::unexpected(*f);
        if (auto f =
                contract::check_range(entry, 0.1, 10.0, "Pairs Trading entry_threshold must be between 0.1 and 10.0"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(exit, 0.1, 5.0, "Pairs Trading exit_threshold must be between 0.1 and 5.0"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;
    auto z = ind::z_score(closes, ind::ZScoreConfig{.period = period});
    if (!z) return std::unexpected(error::StrategyError(z.error()));

    const std::size_t n = closes.size();
    registry::Signals out;
    out.reserve(n);
    Position position = Position::Flat;
    for (std::size_t i = 0; i < n; ++i) {
        std::int8_t signal = 0;
        const double v = (*z)[i];
        // Bars 0 to period - 1 stay 0 and the position stays flat, whatever the z-score holds
        // there.
        if (i >= period) {
            switch (position) {
                case Position::Flat:
                    // Example, with entry 2: a z of -2.3 opens a long with 1, and 2.3 opens a
                    // short with -1. A z of exactly ±2, or a NaN, leaves the position flat.
                    if (v < -entry) {
                        signal = 1;
                        position = Position::Long;
                    } else if (v > entry) {
                        signal = -1;
                        position = Position::Short;
                    }
                    break;
                case Position::Long:
                    // A long closes with -1 as soon as the z-score rises above -exit. With exit
                    // 0.5, a z of -0.4 closes it. If exit is above entry, for example entry 2 and
                    // exit 3, a long opened at -2.3 closes on the next bar whose z is above -3.
                    if (v > -exit) {
                        signal = -1;
                        position = Position::Flat;
                    }
                    break;
                case Position::Short:
                    // The mirror case: a short closes with 1 once the z-score falls below +exit.
                    // After closing, the next bar can open a new position.
                    if (v < exit) {
                        signal = 1;
                        position = Position::Flat;
                    }
                    break;
            }
        }
        out.push_back(signal);
    }
    return out;
}

json::Json pairs_trading_strategy_defaults() { return contract::defaults_record<PairsTrading>(); }

std::string_view pairs_trading_strategy_params_schema() { return contract::params_schema<PairsTrading>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "pairs_trading",
    .name = "Pairs Trading Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Stateful strategy that enters positions based on z-score entry thresholds and exits on exit "
        "thresholds",
    .run = pairs_trading_strategy_wrapped,
    .defaults = pairs_trading_strategy_defaults,
    .params_schema = pairs_trading_strategy_params_schema,
};

}  // namespace strategies_core::volatility::pairs_trading
