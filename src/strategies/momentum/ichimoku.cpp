#include "strategies/momentum/ichimoku.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "indicators/momentum/ichimoku.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::momentum::ichimoku {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
using error::StrategyError;
using indicators_core::momentum::ichimoku_cloud::IchimokuCloudResult;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct Ichimoku {
    using Config = types::configs::IchimokuCloudConfig;
    static constexpr std::string_view config_description = "Ichimoku Cloud Strategy configuration";
    static Config defaults() { return {.short_ = 9, .medium = 26, .long_ = 52, .close = 26}; }
    static constexpr contract::Bound bounds[] = {
        {"short", 5.0, 15.0, 1.0}, {"medium", 20.0, 35.0, 1.0}, {"long", 40.0, 70.0, 2.0}, {"close", 20.0, 35.0, 1.0}};
};

// The cloud's upper and lower edge over each of the n bars, from the spans as stored (position
// i holds the cloud computed `medium` bars earlier). A span position counts only where the
// indicator computed it: span A once both tenkan and kijun have a full window behind the bar it
// was built from (before that it holds 0.0, or kijun / 2 while only tenkan still warms up) and
// kijun there is not the exact 0.0 the indicator skips; span B once its long window is full.
// An edge takes the span values that count (NaN ignored), and is NaN where none does.
void cloud_edges(const IchimokuCloudResult& cloud, std::size_t n, std::uint64_t short_, std::uint64_t medium,
                 std::uint64_t long_, std::vector<double>& top, std::vector<double>& bottom) {
    const std::uint64_t ssa_from = short_ == 0 || medium == 0 ? UINT64_MAX : medium + std::max(short_, medium) - 1;
    const std::uint64_t ssb_from = long_ == 0 ? UINT64_MAX : medium + long_ - 1;
    top.resize(n);
    bottom.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = i >= ssa_from && cloud.kijun[i - medium] != 0.0 ? cloud.ssa[i] : NaN;
        const double b = i >= ssb_from ? cloud.ssb[i] : NaN;
        // fmax / fmin take the number when the other is NaN, NaN when both are.
        top[i] = std::fmax(a, b);
        bottom[i] = std::fmin(a, b);
    }
}

}  // namespace

error::Result<registry::Signals> ichimoku_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config) {
    auto read = contract::read_config<Ichimoku>(std::move(config));
    if (!read) return std::unexpected(read.error());
    const std::uint32_t short_ = *read->short_, medium = *read->medium, long_ = *read->long_, close = *read->close;

    const auto series = contract::equal_high_low_close(input, "All input arrays must have equal length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, highs, lows] = *series;
    const std::size_t n = closes.size();
    const std::size_t widest = std::max({short_, medium, long_, close});
    if (n <= widest)
        return std::unexpected(StrategyError::validation("Insufficient data for Ichimoku strategy: requires at least " +
                                                         std::to_string(widest + 1) + " points, got " +
                                                         std::to_string(n)));

    const auto cloud = indicators_core::momentum::ichimoku_cloud::ichimoku_cloud(
        highs, lows, closes, types::configs::IchimokuCloudConfig{short_, medium, long_, close});
    std::vector<double> top, bottom;
    cloud_edges(cloud, n, short_, medium, long_, top, bottom);

    registry::Signals out(n, 0);
    for (std::size_t i = widest; i < n; ++i) {
        if (signals::crosses_above(closes, top, i)) out[i] = 1;
        else if (signals::crosses_below(closes, bottom, i)) out[i] = -1;
    }
    return out;
}

json::Json ichimoku_strategy_defaults() { return contract::defaults_record<Ichimoku>(); }

std::string_view ichimoku_strategy_params_schema() { return contract::params_schema<Ichimoku>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "ichimoku",
    .name = "Ichimoku Cloud Trend",
    .category = "momentum",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Generates buy signals when price crosses above cloud top and sell signals when price crosses "
        "below cloud bottom",
    .run = ichimoku_strategy_wrapped,
    .defaults = ichimoku_strategy_defaults,
    .params_schema = ichimoku_strategy_params_schema,
};

}  // namespace strategies_core::momentum::ichimoku
