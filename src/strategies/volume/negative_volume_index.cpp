/*
 * Runs the negative volume index strategy. It reads an optional period and a start value, checks
 * the closes and volumes, and computes the index from that start value. It then marks each bar
 * after the first with a buy or a sell where the index crosses the start value. The defaults and
 * schema functions are given the NegativeVolumeIndex traits, whose defaults still set the period
 * to 14.
 */
#include "strategies/volume/negative_volume_index.h"

#include "indicators/volume/negative_volume_index.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volume::negative_volume_index {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

struct NegativeVolumeIndex {
    using Config = types::configs::NegativeVolumeIndexConfig;
    static constexpr std::string_view config_description = "Negative Volume Index Strategy configuration";
    static Config defaults() { return {.period = 14, .start = 1000.0}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"start", 100.0, 10000.0, 100.0}};
};

}  // namespace

error::Result<registry::Signals> negative_volume_index_strategy_wrapped(const registry::StrategyInput& input,
                                                                        std::optional<json::Json> config) {
    // The period has no effect on the signals; it is range-checked only when given, so it keeps
    // no default while reading.
    const NegativeVolumeIndex::Config absent{.period = std::nullopt, .start = NegativeVolumeIndex::defaults().start};
    auto cfg = contract::read_config_record(std::move(config), absent, absent);
    if (!cfg) return std::unexpected(cfg.error());
    const auto series = contract::equal_close_volume(input, "Closes and volumes must have equal length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, volumes] = *series;
    // A period that is present but outside 5 to 50 still fails the run, even though the period is
    // never used afterwards.
    if (cfg->period)
        if (auto failure = contract::check_range(*cfg->period, 5, 50, "Period must be between 5 and 50"))
            return std::unexpected(*failure);
    const double start = *cfg->start;
    const std::size_t n = closes.size();
    // One bar is enough to pass. With a single bar the loop below does not run, and the only
    // signal is 0.
    if (auto failure = contract::check_min_length(n, 1, "Insufficient data for Negative Volume Index strategy"))
        return std::unexpected(*failure);

    const auto nvi = indicators_core::volume::negative_volume_index::negative_volume_index(closes, volumes, start);
    registry::Signals out(n, 0);
    for (std::size_t i = 1; i < n; ++i) {
        // Example with start 1000: an index moving from 998 to 1003 crosses above the level and
        // buys at the later bar. Both tests use the same level, and the buy test comes first.
        if (signals::crosses_above_level(nvi, start, i)) out[i] = 1;
        else if (signals::crosses_below_level(nvi, start, i)) out[i] = -1;
    }
    return out;
}

json::Json negative_volume_index_strategy_defaults() { return contract::defaults_record<NegativeVolumeIndex>(); }

std::string_view negative_volume_index_strategy_params_schema() {
    return contract::params_schema<NegativeVolumeIndex>();
}

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "negative_volume_index",
    .name = "Negative Volume Index",
    .category = "volume",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when NVI crosses above start level, sell signals when NVI crosses below "
        "start level",
    .run = negative_volume_index_strategy_wrapped,
    .defaults = negative_volume_index_strategy_defaults,
    .params_schema = negative_volume_index_strategy_params_schema,
};

}  // namespace strategies_core::volume::negative_volume_index
