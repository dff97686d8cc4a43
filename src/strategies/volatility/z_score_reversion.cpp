/*
 * Runs the z-score reversion strategy. It reads the configuration through the ZScoreReversion
 * traits and range-checks it only when the caller passed one. It then runs the z-score indicator
 * over the closes with the period, and buy_else_sell turns each bar after the warm-up into a buy
 * below -threshold or a sell above +threshold. The traits also back the defaults record and the
 * schema registered in the DESCRIPTOR.
 */
#include "strategies/volatility/z_score_reversion.h"

#include "indicators/volatility/z_score.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::volatility::z_score_reversion {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::z_score;
using utils::bar_rules::buy_else_sell;

struct ZScoreReversion {
    using Config = types::configs::ZScoreReversionConfig;
    static constexpr std::string_view config_description = "Z-Score Reversion Strategy configuration";
    static Config defaults() { return {.period = 20, .threshold = 2.0}; }
    // The run's own limits for a supplied configuration are 2 to 100 and 0.1 to 10.0, not these
    // bounds.
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"threshold", 0.1, 5.0, 0.1}};
};

}  // namespace

error::Result<registry::Signals> z_score_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                    std::optional<json::Json> config) {
    // Read before config is moved away, so the checks below are skipped for the defaults.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<ZScoreReversion>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const double threshold = *cfg->threshold;
    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "Z-Score Reversion period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f =
                contract::check_range(threshold, 0.1, 10.0, "Z-Score Reversion threshold must be between 0.1 and 10.0"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;
    // With the threshold 2.0, a z-score of -2.5 is a buy and 2.5 a sell. Exactly 2.0 or -2.0 is
    // neither, since both tests are strict, and a NaN fails both.
    auto z = ind::z_score(closes, ind::ZScoreConfig{.period = period});
    if (!z) return std::unexpected(error::StrategyError(z.error()));

    // The 0.0 of a window of equal closes lies inside +-threshold (at least 0.1), so it never signals.
    return utils::bar_rules::signals_from(
        closes.size(), period, [&](std::size_t i) { return buy_else_sell((*z)[i]<-threshold, (*z)[i]> threshold); });
}

json::Json z_score_reversion_strategy_defaults() { return contract::defaults_record<ZScoreReversion>(); }

std::string_view z_score_reversion_strategy_params_schema() { return contract::params_schema<ZScoreReversion>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "z_score_reversion",
    .name = "Z-Score Reversion Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when z-score is below negative threshold and sell signals when it exceeds "
        "positive threshold",
    .run = z_score_reversion_strategy_wrapped,
    .defaults = z_score_reversion_strategy_defaults,
    .params_schema = z_score_reversion_strategy_params_schema,
};

}  // namespace strategies_core::volatility::z_score_reversion
