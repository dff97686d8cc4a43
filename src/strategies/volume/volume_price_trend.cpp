/*
 * Runs the volume price trend strategy. After the config and input checks it computes the VPT line
 * from closes and volumes and, when needed, builds 49-bar volume sums. From bar 50 on it signals a
 * buy where VPT crosses above the threshold and a sell where it crosses below the negated
 * threshold. A crossing counts as one criterion and above-average volume as another, and a bar
 * signals only when the count reaches minCriteriaMet.
 */
#include "strategies/volume/volume_price_trend.h"

#include <vector>

#include "indicators/internal/window_sums.h"
#include "indicators/volume/volume_price_trend.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volume::volume_price_trend {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

struct VolumePriceTrend {
    using Config = types::configs::VolumePriceTrendConfig;
    static constexpr std::string_view config_description = "Volume Price Trend Strategy configuration";
    static Config defaults() { return {.minCriteriaMet = 1, .vptThreshold = 0.1}; }
    // Only the threshold has schema bounds; the run itself limits minCriteriaMet to 1 or 2.
    static constexpr contract::Bound bounds[] = {{"vptThreshold", 0.01, 0.5, 0.01}};
};

// Warm-up and minimum length; the volume criterion compares a bar with the mean of the
// kVolumeWindow bars before it.
constexpr std::size_t kMinBars = 50;
constexpr std::size_t kVolumeWindow = 49;

}  // namespace

error::Result<registry::Signals> volume_price_trend_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config) {
    auto cfg = contract::read_config<VolumePriceTrend>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const auto series = contract::equal_close_volume(input, "Closes and volumes must have equal length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, volumes] = *series;
    const std::uint32_t needed = *cfg->minCriteriaMet;
    const double threshold = *cfg->vptThreshold;
    if (auto failure = contract::check_range(needed, 1, 2, "minCriteriaMet must be between 1 and 2"))
        return std::unexpected(*failure);
    if (auto failure = contract::check_range(threshold, 0.0, 1.0, "VPT threshold must be between 0 and 1"))
        return std::unexpected(*failure);
    const std::size_t n = closes.size();
    // Bar 50 is the first that can signal, so a 50-bar series passes but yields only zeros.
    if (auto failure =
            contract::check_min_length(n, kMinBars, "Insufficient data for VPT strategy (need at least 50 bars)"))
        return std::unexpected(*failure);

    const auto vpt = indicators_core::volume::volume_price_trend::volume_price_trend(closes, volumes);
    // Every signal needs a crossing, which is one criterion already: the volume criterion can
    // only matter when two are needed. Each window of volumes is summed afresh in bar order.
    std::vector<double> volume_sums;
    if (needed == 2) {
        // There is one sum per full window. With n = 60 there are 12 sums, and bar i reads sum i -
        // 49, which covers bars i - 49 to i - 1.
        volume_sums.resize(n - kVolumeWindow + 1);
        indicators_core::internal::window_sums::plain(volumes.data(), n, kVolumeWindow, volume_sums.data());
    }
    registry::Signals out(n, 0);
    for (std::size_t i = kMinBars; i < n; ++i) {
        const bool above = signals::crosses_above_level(vpt, threshold, i);
        const bool below = signals::crosses_below_level(vpt, -threshold, i);
        std::uint32_t met = std::uint32_t{above} + std::uint32_t{below};
        // Example: 49 prior volumes of 100 sum to 4900, a mean of 100, so a bar volume of 150 adds
        // a criterion and a volume of 100 does not.
        if (needed == 2 && volumes[i] > volume_sums[i - kVolumeWindow] / 49.0) ++met;
        // Volume alone never reaches the needed count, so a bar without a crossing is always
        // skipped.
        if (met < needed) continue;
        // The buy is checked first, so a bar on which both crossings held would buy.
        if (above) out[i] = 1;
        else if (below) out[i] = -1;
    }
    return out;
}

json::Json volume_price_trend_strategy_defaults() { return contract::defaults_record<VolumePriceTrend>(); }

std::string_view volume_price_trend_strategy_params_schema() { return contract::params_schema<VolumePriceTrend>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "volume_price_trend",
    .name = "Volume Price Trend",
    .category = "volume",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when VPT crosses above positive threshold with volume confirmation, sell "
        "signals when VPT crosses below negative threshold with volume confirmation",
    .run = volume_price_trend_strategy_wrapped,
    .defaults = volume_price_trend_strategy_defaults,
    .params_schema = volume_price_trend_strategy_params_schema,
};

}  // namespace strategies_core::volume::volume_price_trend
