/*
 * Derives the KDJ J line from the stochastic oscillator over highs, lows and closes and signals
 * where J crosses fixed levels. The config is read with defaults, and a supplied one is
 * range-checked. The three series are then fetched with equal lengths and a minimum length of K
 * period plus D period is enforced. K and D are combined bar by bar into J, which goes to the
 * shared level-cross helper. The Kdj traits feed the defaults record and the parameter schema.
 */
#include "strategies/trend/kdj.h"

#include <algorithm>

#include "indicators/momentum/stochastic.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::trend::kdj {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
namespace stoch = indicators_core::momentum::stochastic_oscillator;

struct Kdj {
    using Config = types::configs::KdjConfig;
    static constexpr std::string_view config_description = "KDJ Strategy configuration";
    static Config defaults() {
        return {.period = 14, .period1 = 3, .period2 = 3, .overbought = 80.0, .oversold = 20.0};
    }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 30.0, 1.0},
                                                 {"period1", 2.0, 10.0, 1.0},
                                                 {"period2", 2.0, 10.0, 1.0},
                                                 {"overbought", 70.0, 90.0, 1.0},
                                                 {"oversold", 10.0, 30.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> kdj_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<Kdj>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t k_period = *cfg->period, d_period = *cfg->period1;
    const double overbought = *cfg->overbought, oversold = *cfg->oversold;
    // The checks run only for a caller's config; the defaults of 14, 3, 3, 80 and 20 bypass them.
    if (supplied) {
        if (auto f = contract::check_range(k_period, 5, 100, "KDJ period must be between 5 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(d_period, 2, 20, "KDJ period1 must be between 2 and 20"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(*cfg->period2, 2, 20, "KDJ period2 must be between 2 and 20"))
            return std::unexpected(*f);
        // Written as a negated less-than so a NaN level also fails the check.
        if (!(oversold < overbought))
            return std::unexpected(error::StrategyError::validation("KDJ oversold must be less than overbought"));
    }

    const auto series = contract::equal_high_low_close(input, "All input arrays must have equal length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, highs, lows] = *series;
    const std::size_t n = closes.size();
    // With the defaults, 14 + 3 gives 17 bars at minimum; the sum is formed in 64 bits.
    const std::uint64_t warm_up = std::uint64_t{k_period} + d_period;
    if (auto f = contract::check_min_length(n, warm_up, "Insufficient data for KDJ strategy"))
        return std::unexpected(*f);

    const stoch::StochResult kd = stoch::stochastic_oscillator(
        highs, lows, closes, stoch::StochConfig{.k_period = k_period, .d_period = d_period});
    // Sizing J to the shorter of K and D keeps both indexes in range.
    indicators_core::Series j(std::min(kd.k.size(), kd.d.size()));
    // 3K - 2D, with 2D written as D + D; for K = 30 and D = 40, J = 90 - 80 = 10.
    for (std::size_t i = 0; i < j.size(); ++i) j[i] = kd.k[i] * 3.0 - (kd.d[i] + kd.d[i]);  // NaN where K or D is

    using signals::Through;
    // Buys use an upward pass through oversold and sells a downward pass through overbought; n and
    // warm_up go along with them.
    return signals::level_cross_signals(j, n, warm_up, Through::up, oversold, Through::down, overbought);
}

json::Json kdj_strategy_defaults() { return contract::defaults_record<Kdj>(); }

std::string_view kdj_strategy_params_schema() { return contract::params_schema<Kdj>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "kdj",
    .name = "KDJ Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when J crosses above oversold level and sell signals when J crosses below overbought "
        "level",
    .run = kdj_strategy_wrapped,
    .defaults = kdj_strategy_defaults,
    .params_schema = kdj_strategy_params_schema,
};

}  // namespace strategies_core::trend::kdj
