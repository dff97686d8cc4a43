#include "strategies/volume/chaikin_money_flow.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "indicators/internal/window_sums.h"
#include "indicators/volume/chaikin_money_flow.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volume::chaikin_money_flow {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

struct ChaikinMoneyFlow {
    using Config = types::configs::ChaikinMoneyFlowConfig;
    static constexpr std::string_view config_description = "Chaikin Money Flow Strategy configuration";
    static Config defaults() { return {.period = 20}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}};
};

// The money flow of a window whose volumes sum to exactly 0 is undefined; the indicator writes
// 0.0 there, which is no reading of the flow, so it becomes NaN (no crossing against it). The
// volume sums are formed as the indicator forms them: the windows that start at bar 0 by adding
// one bar at a time, every full window afresh.
void drop_windows_without_volume(std::vector<double>& cmf, std::span<const double> volumes, std::size_t period) {
    const std::size_t n = cmf.size();
    std::vector<double> sums(n);
    const std::size_t partial = std::min(period - 1, n);
    double sum = 0.0;
    for (std::size_t i = 0; i < partial; ++i) sums[i] = sum = sum + volumes[i];
    if (period <= n)
        indicators_core::internal::window_sums::plain(volumes.data(), n, period, sums.data() + (period - 1));
    for (std::size_t i = 0; i < n; ++i)
        if (sums[i] == 0.0) cmf[i] = std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

error::Result<registry::Signals> chaikin_money_flow_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config) {
    auto cfg = contract::read_config<ChaikinMoneyFlow>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::span<const double> closes = input.closes;
    const auto highs = contract::series_or_closes(input.highs, input);
    const auto lows = contract::series_or_closes(input.lows, input);
    const auto volumes = contract::series_or_closes(input.volumes, input);
    if (auto failure =
            contract::check_equal_lengths({closes, highs, lows, volumes}, "All input arrays must have equal length"))
        return std::unexpected(*failure);
    const std::uint32_t period = *cfg->period;
    if (auto failure = contract::check_range(period, 5, 50, "Period must be between 5 and 50"))
        return std::unexpected(*failure);
    const std::size_t n = closes.size();
    if (auto failure = contract::check_min_length(n, std::size_t{period} + 1,
                                                  "Insufficient data for Chaikin Money Flow strategy"))
        return std::unexpected(*failure);

    auto cmf = indicators_core::volume::chaikin_money_flow::chaikin_money_flow(highs, lows, closes, volumes, period);
    drop_windows_without_volume(cmf, volumes, period);
    registry::Signals out(n, 0);
    for (std::size_t i = period; i < n; ++i) {
        if (signals::crosses_above_level(cmf, 0.0, i))
            out[i] = 1;
        else if (signals::crosses_below_level(cmf, 0.0, i))
            out[i] = -1;
    }
    return out;
}

json::Json chaikin_money_flow_strategy_defaults() { return contract::defaults_record<ChaikinMoneyFlow>(); }

std::string_view chaikin_money_flow_strategy_params_schema() { return contract::params_schema<ChaikinMoneyFlow>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "chaikin_money_flow",
    .name = "Chaikin Money Flow",
    .category = "volume",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when CMF crosses above zero, sell signals when CMF crosses below zero",
    .run = chaikin_money_flow_strategy_wrapped,
    .defaults = chaikin_money_flow_strategy_defaults,
    .params_schema = chaikin_money_flow_strategy_params_schema,
};

}  // namespace strategies_core::volume::chaikin_money_flow
