/*
 * Runs the correlation mean-reversion strategy. It reads the configuration with the period left
 * unset unless one is given, then computes the rolling correlation with flat windows turned to
 * NaN. Each bar is then rated on its own reading against the threshold rather than on a crossing:
 * a reading below the threshold buys and one above one and a half times it sells. The period is
 * range-checked only when given, but the threshold is checked in every case.
 */
#include "strategies/statistics/correlation_reversion.h"

#include <limits>
#include <utility>
#include <vector>

#include "indicators/shared/correlation.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::statistics::correlation_reversion {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::shared::correlation;
using utils::bar_rules::buy_else_sell;

// Trait that supplies defaults and bounds to the contract helpers. The runner reads it through
// read_config_record rather than read_config.
struct CorrelationReversion {
    using Config = types::configs::CorrelationReversionConfig;
    static constexpr std::string_view config_description = "Correlation Reversion Strategy configuration";
    static Config defaults() {
        return {.period = 20, .reversionThreshold = 0.2, .holdingPeriod = 5, .secondCloses = std::vector<double>{}};
    }
    static constexpr contract::Bound bounds[] = {
        {"period", 10.0, 50.0, 1.0}, {"reversionThreshold", 0.1, 0.5, 0.05}, {"holdingPeriod", 1.0, 20.0, 1.0}};
};

// The rolling correlation of the closes with the second series, with the 0.0 of a window in
// which either series is flat replaced by NaN: such a window has no correlation, so it reads
// neither below nor above a level. Fails as the correlation does.
indicators_core::error::SeriesResult correlation_readings(indicators_core::View closes, indicators_core::View second,
                                                          std::uint32_t period) {
    // The with-flat-windows variant returns the correlations together with a parallel flag per
    // bar. The flag marks windows in which either series did not move.
    auto r = ind::correlation_with_flat_windows(closes, second, ind::CorrelationConfig{.period = period});
    if (!r) return std::unexpected(r.error());
    // NaN makes both comparisons in the bar rule false, so a flat window gives neither a buy nor a
    // sell. Left as 0.0, it would read as a buy for any positive threshold.
    for (std::size_t i = 0; i < r->r.size(); ++i)
        if (r->flat[i]) r->r[i] = std::numeric_limits<double>::quiet_NaN();
    // Moves the patched vector out, so the flags are dropped and nothing is copied.
    return std::move(r->r);
}

}  // namespace

error::Result<registry::Signals> correlation_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                        std::optional<json::Json> config) {
    // The period's range is checked only where the configuration gives one, so it is read without
    // its default first.
    CorrelationReversion::Config absent = CorrelationReversion::defaults();
    absent.period.reset();
    // Absent fields are filled from the defaults for every field but period, which stays empty
    // when the configuration omits it.
    auto cfg = contract::read_config_record(std::move(config), CorrelationReversion::defaults(), absent);
    if (!cfg) return std::unexpected(cfg.error());
    if (cfg->period) {
        if (auto f = contract::check_range(*cfg->period, 2, 100, "Period must be between 2 and 100"))
            return std::unexpected(*f);
    }
    // The default period of 20 is substituted only after the range check was skipped, so that
    // value is never range-checked.
    const std::uint32_t period = cfg->period.value_or(*CorrelationReversion::defaults().period);
    const double t = *cfg->reversionThreshold;
    // Unlike the period, the threshold is checked even when it comes from the defaults; the
    // default 0.2 passes.
    if (auto f = contract::check_range(t, 0.0, 1.0, "Reversion threshold must be between 0 and 1"))
        return std::unexpected(*f);

    const indicators_core::View closes = input.closes;
    const indicators_core::View second = *cfg->secondCloses;
    // A correlation over period bars needs period + 1 bars, which is 21 with the default.
    if (auto f = contract::check_second_series(closes, second, std::size_t{period} + 1,
                                               "Insufficient data for Correlation Reversion strategy"))
        return std::unexpected(*f);
    auto r = correlation_readings(closes, second, period);
    if (!r) return std::unexpected(error::StrategyError(r.error()));

    // Past the warm-up, each bar's signal depends only on its own reading. With t = 0.2, a reading
    // below 0.2 buys, one above 0.3 sells, and one from 0.2 to 0.3 gives neither. For t ≥ 0 the
    // two tests can never both hold. A correlation is at most 1, so for t above 2/3 the level 1.5
    // × t is out of reach and no sells occur.
    return utils::bar_rules::signals_from(closes.size(), period,
                                          [&](std::size_t i) { return buy_else_sell((*r)[i] < t, (*r)[i] > 1.5 * t); });
}

json::Json correlation_reversion_strategy_defaults() { return contract::defaults_record<CorrelationReversion>(); }

std::string_view correlation_reversion_strategy_params_schema() {
    return contract::params_schema<CorrelationReversion>();
}

// Constant-initialised for the registry table, with no metadata function.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "correlation_mean_reversion",
    .name = "Correlation Mean Reversion Strategy",
    .category = "statistics",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Generates buy signals when correlation drops below reversion threshold and sell signals when "
        "correlation exceeds 1.5x reversion threshold",
    .run = correlation_reversion_strategy_wrapped,
    .defaults = correlation_reversion_strategy_defaults,
    .params_schema = correlation_reversion_strategy_params_schema,
};

}  // namespace strategies_core::statistics::correlation_reversion
