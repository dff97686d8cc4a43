#include "strategies/volume/vwap_breakout.h"

#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"
#include "strategies/volume/session_vwap.h"

namespace strategies_core::volume::vwap_breakout {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

struct VwapBreakout {
    using Config = types::configs::VwapBreakoutConfig;
    static constexpr std::string_view config_description = "VWAP Breakout Strategy configuration";
    static Config defaults() { return {.period = 14, .breakoutThreshold = 0.01}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"breakoutThreshold", 0.005, 0.1, 0.005}};
};

}  // namespace

error::Result<registry::Signals> vwap_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config) {
    auto cfg = contract::read_config<VwapBreakout>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::span<const double> closes = input.closes;
    const auto highs = contract::series_or_closes(input.highs, input);
    const auto lows = contract::series_or_closes(input.lows, input);
    const auto volumes = contract::series_or_closes(input.volumes, input);
    if (auto failure =
            contract::check_equal_lengths({closes, highs, lows, volumes}, "All input arrays must have equal length"))
        return std::unexpected(*failure);
    const std::uint32_t period = *cfg->period;
    const double threshold = *cfg->breakoutThreshold;
    if (auto failure = contract::check_range(period, 5, 50, "Period must be between 5 and 50"))
        return std::unexpected(*failure);
    if (auto failure =
            contract::check_range(threshold, 0.001, 0.1, "Breakout threshold must be between 0.001 and 0.1"))
        return std::unexpected(*failure);
    const std::size_t n = closes.size();
    if (auto failure = contract::check_min_length(n, std::size_t{period} + 1,
                                                  "Insufficient data for VWAP Breakout strategy"))
        return std::unexpected(*failure);

    const auto vwap = session_vwap::session_vwap(highs, lows, closes, volumes, period);
    registry::Signals out(n, 0);
    for (std::size_t i = period; i < n; ++i) {
        // Both levels are bar i's, for the previous close as well; the sell level is the VWAP itself.
        if (signals::crosses_above_level(closes, (1.0 + threshold) * vwap[i], i))
            out[i] = 1;
        else if (signals::crosses_below_level(closes, vwap[i], i))
            out[i] = -1;
    }
    return out;
}

json::Json vwap_breakout_strategy_defaults() { return contract::defaults_record<VwapBreakout>(); }

std::string_view vwap_breakout_strategy_params_schema() { return contract::params_schema<VwapBreakout>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "vwap_breakout",
    .name = "VWAP Breakout",
    .category = "volume",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when price crosses above VWAP + breakout threshold, sell signals when price "
                   "crosses below VWAP",
    .run = vwap_breakout_strategy_wrapped,
    .defaults = vwap_breakout_strategy_defaults,
    .params_schema = vwap_breakout_strategy_params_schema,
};

}  // namespace strategies_core::volume::vwap_breakout
