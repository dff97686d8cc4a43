/*
 * Runs the cointegration pair strategy. It reads the configuration over the Cointegration defaults
 * and range-checks it only when one is supplied. It then checks the second series against the
 * longer of the two windows, takes the spread z-score from the shared cointegration indicator, and
 * turns threshold crossings into signals. DESCRIPTOR at the end hands the runner, defaults and
 * schema to the registry table.
 */
#include "strategies/statistics/cointegration.h"

#include <algorithm>
#include <vector>

#include "indicators/shared/cointegration.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::statistics::cointegration {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::shared::cointegration;
namespace signals = utils::signals;
using signals::Through;

// Trait read by the contract helpers. Its Config, description, defaults and bounds are what
// read_config, defaults_record and params_schema are instantiated with.
struct Cointegration {
    using Config = types::configs::CointegrationConfig;
    static constexpr std::string_view config_description = "Cointegration Strategy configuration";
    static Config defaults() {
        return {.period = 20, .betaPeriod = 60, .entryThreshold = 2.0, .secondCloses = std::vector<double>{}};
    }
    static constexpr contract::Bound bounds[] = {
        {"period", 10.0, 50.0, 1.0}, {"betaPeriod", 20.0, 100.0, 5.0}, {"entryThreshold", 1.0, 3.0, 0.1}};
};

}  // namespace

error::Result<registry::Signals> cointegration_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    // supplied is taken before config is moved into read_config. The unchecked dereferences below
    // rely on read_config filling every absent field from defaults().
    auto cfg = contract::read_config<Cointegration>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period, beta_period = *cfg->betaPeriod;
    const double entry = *cfg->entryThreshold;
    // Default values skip these checks. The accepted ranges, 2 to 100 and 2 to 200, are wider than
    // the bounds listed in the trait.
    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "Period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(beta_period, 2, 200, "Beta period must be between 2 and 200"))
            return std::unexpected(*f);
        // Written as a negated comparison so that NaN fails along with zero and negative values.
        if (!(entry > 0.0))
            return std::unexpected(error::StrategyError::validation("Entry threshold must be positive"));
    }

    const indicators_core::View closes = input.closes;
    const indicators_core::View second = *cfg->secondCloses;
    // Both windows must be filled before the first usable z-score. With the defaults this is
    // max(20, 60) = 60 bars.
    const std::size_t window = std::max<std::size_t>(period, beta_period);
    if (auto f = contract::check_second_series(closes, second, window, "Insufficient data for Cointegration strategy"))
        return std::unexpected(*f);
    auto z = ind::cointegration(closes, second, ind::CointegrationConfig{.period = period, .betaPeriod = beta_period});
    if (!z) return std::unexpected(error::StrategyError(z.error()));

    // With the defaults, a buy comes where the z-score crosses down through -2.0 and a sell where
    // it crosses up through 2.0, and the first 60 bars are the warm-up.
    return signals::level_cross_signals(*z, closes.size(), window, Through::down, -entry, Through::up, entry);
}

json::Json cointegration_strategy_defaults() { return contract::defaults_record<Cointegration>(); }

std::string_view cointegration_strategy_params_schema() { return contract::params_schema<Cointegration>(); }

// constinit forces constant initialisation, so the registry table can take this address before any
// dynamic initialisation runs. No metadata function is set, so the registry view uses these plain
// values.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "cointegration_pair_trading",
    .name = "Cointegration Pair Trading Strategy",
    .category = "statistics",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Generates buy signals when spread z-score crosses under negative entry threshold and sell "
        "signals when spread z-score crosses over entry threshold",
    .run = cointegration_strategy_wrapped,
    .defaults = cointegration_strategy_defaults,
    .params_schema = cointegration_strategy_params_schema,
};

}  // namespace strategies_core::statistics::cointegration
