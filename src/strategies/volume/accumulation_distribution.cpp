/*
 * Holds the series checks shared by the accumulation/distribution, Chaikin money flow and ease of
 * movement strategies, and runs the first of them. The A/D line and the close are each compared
 * with their value period bars earlier: a rise in both buys, while a rise in just one sells. The
 * AccumulationDistribution traits back the defaults record, the schema and the DESCRIPTOR.
 */
#include "strategies/volume/accumulation_distribution.h"

#include "indicators/volume/accumulation_distribution.h"
#include "strategies/utils/contract.h"

namespace strategies_core::volume::accumulation_distribution {
namespace {

namespace contract = utils::contract;

struct AccumulationDistribution {
    using Config = types::configs::AccumulationDistributionConfig;
    static constexpr std::string_view config_description = "Accumulation Distribution Strategy configuration";
    static Config defaults() { return {.period = 20}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}};
};

}  // namespace

error::Result<contract::PriceSeries> checked_series(const registry::StrategyInput& input, std::uint32_t period,
                                                    std::string_view too_short) {
    auto series = contract::equal_price_series(input, "All input arrays must have equal length");
    if (!series) return series;
    // The period is checked on every call, defaults included; the default of 20 passes.
    if (auto failure = contract::check_range(period, 5, 50, "Period must be between 5 and 50"))
        return std::unexpected(*failure);
    // One more bar than the period is needed because bar i is compared with bar i - period, so a
    // period of 20 needs 21 bars.
    if (auto failure = contract::check_min_length(series->closes.size(), std::size_t{period} + 1, too_short))
        return std::unexpected(*failure);
    return series;
}

error::Result<registry::Signals> accumulation_distribution_strategy_wrapped(const registry::StrategyInput& input,
                                                                            std::optional<json::Json> config) {
    auto cfg = contract::read_config<AccumulationDistribution>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const auto series = checked_series(input, period, "Insufficient data for Accumulation/Distribution strategy");
    if (!series) return std::unexpected(series.error());
    // The binding follows the member order of PriceSeries. The indicator below takes highs, lows,
    // closes, volumes instead.
    const auto [closes, highs, lows, volumes] = *series;
    const std::size_t n = closes.size();

    const auto ad =
        indicators_core::volume::accumulation_distribution::accumulation_distribution(highs, lows, closes, volumes);
    // Bars 0 to period - 1 keep the 0 set here, since the loop starts at period.
    registry::Signals signals(n, 0);
    for (std::size_t i = period; i < n; ++i) {
        // Strict rises; a NaN on either side counts as no rise.
        const bool line_rises = ad[i] > ad[i - period];
        const bool price_rises = closes[i] > closes[i - period];
        // Both rising gives 1, a rise in just one gives -1, and neither rising gives 0. A NaN A/D
        // value with a rising close therefore gives -1.
        if (line_rises && price_rises) signals[i] = 1;
        else if (line_rises != price_rises) signals[i] = -1;
    }
    return signals;
}

json::Json accumulation_distribution_strategy_defaults() {
    return contract::defaults_record<AccumulationDistribution>();
}

std::string_view accumulation_distribution_strategy_params_schema() {
    return contract::params_schema<AccumulationDistribution>();
}

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "accumulation_distribution",
    .name = "Accumulation/Distribution Line",
    .category = "volume",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when AD line and price are both increasing, sell signals on divergence "
        "between AD and price",
    .run = accumulation_distribution_strategy_wrapped,
    .defaults = accumulation_distribution_strategy_defaults,
    .params_schema = accumulation_distribution_strategy_params_schema,
};

}  // namespace strategies_core::volume::accumulation_distribution
