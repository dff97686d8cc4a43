#include "strategies/volume/obv.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "indicators/volume/on_balance_volume.h"
#include "strategies/utils/contract.h"

namespace strategies_core::volume::obv {
namespace {

namespace contract = utils::contract;

struct Obv {
    using Config = types::configs::OBVConfig;
    static constexpr std::string_view config_description = "OBV Strategy configuration";
    static Config defaults() { return {.lookbackPeriod = 20}; }
    static constexpr contract::Bound bounds[] = {{"lookbackPeriod", 10.0, 50.0, 1.0}};
};

// A key whose signed integer order is the IEEE 754 total order of doubles: NaN with the sign
// bit clear above +infinity, NaN with it set below -infinity, -0.0 below +0.0.
std::int64_t total_order_key(double x) {
    const auto bits = std::bit_cast<std::int64_t>(x);
    return bits ^ static_cast<std::int64_t>(static_cast<std::uint64_t>(bits >> 63) >> 1);
}

// At every bar i, the value that comes first under `first` (a strict order on total-order
// keys) among the last `period` values ending at i (fewer at the start). One pass with a
// monotonic queue of bar indices whose keys run in `first` order from the front.
template <class First>
std::vector<double> window_extreme(std::span<const double> values, std::size_t period, First first) {
    const std::size_t n = values.size();
    std::vector<std::int64_t> keys(n);
    for (std::size_t i = 0; i < n; ++i) keys[i] = total_order_key(values[i]);
    std::vector<std::size_t> queue(n);
    std::vector<double> out(n);
    std::size_t head = 0, tail = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (tail > head && !first(keys[queue[tail - 1]], keys[i])) --tail;
        queue[tail++] = i;
        if (queue[head] + period <= i) ++head;
        out[i] = values[queue[head]];
    }
    return out;
}

std::vector<double> window_min(std::span<const double> values, std::size_t period) {
    return window_extreme(values, period, [](std::int64_t a, std::int64_t b) { return a < b; });
}
std::vector<double> window_max(std::span<const double> values, std::size_t period) {
    return window_extreme(values, period, [](std::int64_t a, std::int64_t b) { return a > b; });
}

}  // namespace

error::Result<registry::Signals> obv_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config) {
    auto cfg = contract::read_config<Obv>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const auto series = contract::equal_close_volume(input, "Closes and volumes must have equal length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, volumes] = *series;
    const std::uint32_t lookback = *cfg->lookbackPeriod;
    if (auto failure = contract::check_range(lookback, 10, 50, "Lookback period must be between 10 and 50"))
        return std::unexpected(*failure);
    const std::size_t n = closes.size();
    const std::size_t p = lookback;
    if (auto failure = contract::check_min_length(n, 2 * p + 1, "Insufficient data for OBV strategy"))
        return std::unexpected(*failure);

    const auto line = indicators_core::volume::obv::obv(closes, volumes);
    // Extremes of the window ending at each bar; the previous window of bar i is the one ending
    // at bar i - p. Minima and maxima follow the total order, so a window keeps its NaN.
    const auto price_low = window_min(closes, p), price_high = window_max(closes, p);
    const auto obv_low = window_min(line, p), obv_high = window_max(line, p);
    registry::Signals out(n, 0);
    for (std::size_t i = 2 * p; i < n; ++i) {
        const std::size_t j = i - p;
        if (price_low[i] < price_low[j] && obv_low[i] > obv_low[j]) out[i] = 1;
        else if (price_high[i] > price_high[j] && obv_high[i] < obv_high[j]) out[i] = -1;
    }
    return out;
}

json::Json obv_strategy_defaults() { return contract::defaults_record<Obv>(); }

std::string_view obv_strategy_params_schema() { return contract::params_schema<Obv>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "obv",
    .name = "OBV Divergence",
    .category = "volume",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals on bullish divergence (price lower low, OBV higher low) and sell signals on "
        "bearish divergence (price higher high, OBV lower high)",
    .run = obv_strategy_wrapped,
    .defaults = obv_strategy_defaults,
    .params_schema = obv_strategy_params_schema,
};

}  // namespace strategies_core::volume::obv
