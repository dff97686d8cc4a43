/*
 * Runs the money flow index strategy over highs, lows, closes and volumes. After the config and
 * input checks it computes the index, blanks each bar whose window carries no money flow, and
 * reads contrarian crossings of the two levels from the period on. Defaults and schema come from
 * the MoneyFlowIndex traits, and the descriptor hands all three functions to the registry.
 */
#include "strategies/volume/money_flow_index.h"

#include <limits>
#include <vector>

#include "indicators/trend/typical_price.h"
#include "indicators/volume/money_flow_index.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volume::money_flow_index {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

struct MoneyFlowIndex {
    using Config = types::configs::MoneyFlowIndexConfig;
    static constexpr std::string_view config_description = "Money Flow Index Strategy configuration";
    static Config defaults() { return {.period = 14, .oversold = 20.0, .overbought = 80.0}; }
    static constexpr contract::Bound bounds[] = {
        {"period", 5.0, 50.0, 1.0}, {"oversold", 10.0, 40.0, 1.0}, {"overbought", 60.0, 90.0, 1.0}};
};

// A window whose money flows (typical price times volume) are all zero has no index: the
// indicator writes 0.0 there, which is no reading, so it becomes NaN (no crossing against it).
// Windows are those of the indicator: the last `period` bars, fewer at the start.
void drop_windows_without_flow(std::vector<double>& index, std::span<const double> highs, std::span<const double> lows,
                               std::span<const double> closes, std::span<const double> volumes, std::size_t period) {
    const std::size_t n = index.size();
    std::vector<bool> flowing(n);
    // Counts the flowing bars in the current window. Each step adds the newest bar and drops the
    // one that leaves.
    std::size_t nonzero = 0;
    for (std::size_t i = 0; i < n; ++i) {
        flowing[i] =
            indicators_core::trend::typical_price::typical_price_of(highs[i], lows[i], closes[i]) * volumes[i] != 0.0;
        nonzero += flowing[i];
        // With period 3, bar 0 leaves at i = 3, so the count then covers bars 1 to 3. Before that
        // the window is shorter and nothing is dropped.
        if (i >= period) nonzero -= flowing[i - period];
        // Only an exactly zero count blanks the bar; a single nonzero flow anywhere in the window
        // keeps the indicator's value.
        if (nonzero == 0) index[i] = std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace

error::Result<registry::Signals> money_flow_index_strategy_wrapped(const registry::StrategyInput& input,
                                                                   std::optional<json::Json> config) {
    auto cfg = contract::read_config<MoneyFlowIndex>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const auto series = contract::equal_price_series(input, "All input arrays must have equal length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, highs, lows, volumes] = *series;
    const std::uint32_t period = *cfg->period;
    const double oversold = *cfg->oversold;
    const double overbought = *cfg->overbought;
    if (auto failure = contract::check_range(period, 5, 50, "Period must be between 5 and 50"))
        return std::unexpected(*failure);
    // Thresholds are checked against the full index scale of 0 to 100 rather than the narrower
    // schema bounds. A NaN threshold fails every comparison, so it is rejected here.
    if (!(oversold >= 0.0 && oversold <= 100.0 && overbought >= 0.0 && overbought <= 100.0))
        return std::unexpected(error::StrategyError::validation("MFI thresholds must be between 0 and 100"));
    const std::size_t n = closes.size();
    // The series must exceed the period by one bar, and bar `period` is the first that can signal.
    if (auto failure =
            contract::check_min_length(n, std::size_t{period} + 1, "Insufficient data for Money Flow Index strategy"))
        return std::unexpected(*failure);

    namespace mfi = indicators_core::volume::mfi;
    auto index = mfi::mfi(highs, lows, closes, volumes, mfi::MFIConfig{.period = period, .priceSource = std::nullopt});
    // Blanking must come after the indicator call and before the loop, because it overwrites the
    // indicator's zeros in place.
    drop_windows_without_flow(index, highs, lows, closes, volumes, period);
    registry::Signals out(n, 0);
    for (std::size_t i = period; i < n; ++i) {
        // A fall through the oversold level buys; a rise through the overbought level sells.
        if (signals::crosses_below_level(index, oversold, i)) out[i] = 1;
        else if (signals::crosses_above_level(index, overbought, i)) out[i] = -1;
    }
    return out;
}

json::Json money_flow_index_strategy_defaults() { return contract::defaults_record<MoneyFlowIndex>(); }

std::string_view money_flow_index_strategy_params_schema() { return contract::params_schema<MoneyFlowIndex>(); }

// Publishes the strategy under the id money_flow_index, together with the run, defaults and schema
// functions above.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "money_flow_index",
    .name = "Money Flow Index",
    .category = "volume",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when MFI crosses below oversold level, sell signals when MFI crosses above "
        "overbought level",
    .run = money_flow_index_strategy_wrapped,
    .defaults = money_flow_index_strategy_defaults,
    .params_schema = money_flow_index_strategy_params_schema,
};

}  // namespace strategies_core::volume::money_flow_index
