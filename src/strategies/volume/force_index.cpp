/*
 * Runs the force index strategy. It reads the period and the two thresholds from an optional JSON
 * config and checks that closes and volumes have one length and that every value is in range. It
 * then computes the force index and marks each bar from the period on with 1, -1 or 0, according
 * to how the index crosses the thresholds. The same config traits also give the defaults record
 * and the parameter schema, and the descriptor at the end hands all three functions to the
 * registry.
 */
#include "strategies/volume/force_index.h"

#include "indicators/volume/force_index.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volume::force_index {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

struct ForceIndex {
    using Config = types::configs::ForceIndexConfig;
    static constexpr std::string_view config_description = "Force Index Strategy configuration";
    static Config defaults() { return {.period = 13, .oversold = -0.1, .overbought = 0.1}; }
    // These ranges go into the published schema. The run checks its own wider ranges, so a config
    // with thresholds between -1 and 1 is accepted even when it falls outside these bounds.
    static constexpr contract::Bound bounds[] = {
        {"period", 5.0, 50.0, 1.0}, {"oversold", -0.5, -0.01, 0.01}, {"overbought", 0.01, 0.5, 0.01}};
};

}  // namespace

error::Result<registry::Signals> force_index_strategy_wrapped(const registry::StrategyInput& input,
                                                              std::optional<json::Json> config) {
    auto cfg = contract::read_config<ForceIndex>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const auto series = contract::equal_close_volume(input, "Closes and volumes must have equal length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, volumes] = *series;
    const std::uint32_t period = *cfg->period;
    const double oversold = *cfg->oversold;
    const double overbought = *cfg->overbought;
    if (auto failure = contract::check_range(period, 5, 50, "Period must be between 5 and 50"))
        return std::unexpected(*failure);
    if (auto failure = contract::check_range(oversold, -1.0, 1.0, "Oversold threshold must be between -1 and 1"))
        return std::unexpected(*failure);
    if (auto failure = contract::check_range(overbought, -1.0, 1.0, "Overbought threshold must be between -1 and 1"))
        return std::unexpected(*failure);
    const std::size_t n = closes.size();
    // The series must be one bar longer than the period. With the default period of 13, a series
    // of 14 bars passes, and bar 13 is its only bar that can signal.
    if (auto failure =
            contract::check_min_length(n, std::size_t{period} + 1, "Insufficient data for Force Index strategy"))
        return std::unexpected(*failure);

    // The thresholds are compared with the force index itself (price change times volume).
    const auto fi = indicators_core::volume::force_index::force_index(
        closes, volumes, indicators_core::volume::force_index::FIConfig{.period = period});
    registry::Signals out(n, 0);
    for (std::size_t i = period; i < n; ++i) {
        // The buy test runs first, so a bar that meets both tests buys.
        if (signals::crosses_above_level(fi, oversold, i)) out[i] = 1;
        else if (signals::crosses_below_level(fi, overbought, i)) out[i] = -1;
    }
    return out;
}

json::Json force_index_strategy_defaults() { return contract::defaults_record<ForceIndex>(); }

std::string_view force_index_strategy_params_schema() { return contract::params_schema<ForceIndex>(); }

// Registers the strategy; the registry reaches the run, defaults and schema functions above only
// through this descriptor.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "force_index",
    .name = "Force Index",
    .category = "volume",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when Force Index crosses above oversold threshold, sell signals when Force "
        "Index crosses below overbought threshold",
    .run = force_index_strategy_wrapped,
    .defaults = force_index_strategy_defaults,
    .params_schema = force_index_strategy_params_schema,
};

}  // namespace strategies_core::volume::force_index
