/*
 * Runs the percent-rank strategy. It reads the JSON configuration over the PercentRank defaults
 * and range-checks it only when the caller supplied one. It then requires period + 1 closes, ranks
 * them with the shared indicator and turns the rank into signals by level crossings. The
 * PercentRank struct holds the defaults, bounds and description used by read_config,
 * defaults_record and params_schema, and DESCRIPTOR binds the run and these functions into the
 * registry.
 */
#include "strategies/statistics/percent_rank.h"

#include "indicators/shared/percent_rank.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::statistics::percent_rank {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::shared::percent_rank;
namespace signals = utils::signals;
using signals::Through;

struct PercentRank {
    using Config = types::configs::PercentRankConfig;
    static constexpr std::string_view config_description = "Percent Rank Strategy configuration";
    static Config defaults() { return {.period = 20, .entryPercentile = 80.0, .exitPercentile = 50.0}; }
    // These bounds are narrower than the run's own checks: a supplied period of 5 passes the 2 to
    // 100 check below, though it lies under the bound of 10.
    static constexpr contract::Bound bounds[] = {
        {"period", 10.0, 50.0, 1.0}, {"entryPercentile", 50.0, 95.0, 5.0}, {"exitPercentile", 5.0, 50.0, 5.0}};
};

}  // namespace

error::Result<registry::Signals> percent_rank_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config) {
    // Taken before the configuration is moved away, because only a caller-supplied configuration
    // goes through the range checks; the defaults never do.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<PercentRank>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const double entry = *cfg->entryPercentile, exit = *cfg->exitPercentile;
    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "Period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(entry, 0.0, 100.0, "Percentiles must be between 0 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(exit, 0.0, 100.0, "Percentiles must be between 0 and 100"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;
    // The period is widened to size_t before adding 1, so the sum cannot wrap in 32 bits; the
    // default period of 20 needs at least 21 closes.
    if (auto f = contract::check_min_length(closes.size(), std::size_t{period} + 1,
                                            "Insufficient data for Percent Rank strategy"))
        return std::unexpected(*f);
    auto rank = ind::percent_rank(closes, ind::PercentRankConfig{.period = period});
    // The indicator's error is wrapped into a StrategyError, so the run returns one error type.
    if (!rank) return std::unexpected(error::StrategyError(rank.error()));

    // With the defaults, a rank moving from 75 to 85 crosses up through 80 and buys, and one
    // moving from 55 to 45 crosses down through 50 and sells.
    return signals::level_cross_signals(*rank, closes.size(), period, Through::up, entry, Through::down, exit);
}

json::Json percent_rank_strategy_defaults() { return contract::defaults_record<PercentRank>(); }

std::string_view percent_rank_strategy_params_schema() { return contract::params_schema<PercentRank>(); }

// The descriptor's own texts, as a record the registry view reads back.
json::Json percent_rank_strategy_metadata() { return registry::descriptor_record(DESCRIPTOR); }

// constinit makes the descriptor statically initialised, so it is complete before any dynamic
// initialiser reads it; it also sets the metadata function.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "percent_rank_ranking",
    .name = "Percent Rank Strategy",
    .category = "statistics",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Generates buy signals when percent rank crosses over entry percentile and sell signals when "
        "percent rank crosses under exit percentile",
    .run = percent_rank_strategy_wrapped,
    .defaults = percent_rank_strategy_defaults,
    .params_schema = percent_rank_strategy_params_schema,
    .metadata = percent_rank_strategy_metadata,
};

}  // namespace strategies_core::statistics::percent_rank
