#pragma once
// Quality at a reasonable price: quality and growth figures of the filings as of each bar, with an
// entry rule on the bars; one 0/1 signal per bar (see frame.h for value_as_of).
//
// qarp_strategy: 1 at bar i when, as of the bar's time, return on equity > roeThreshold,
// debt to equity < deThreshold and price to earnings < peThreshold, and the close breaks out
// strictly above every close of the donchianPeriod bars before it (so i >= donchianPeriod).
//
// growth_quality_strategy: 1 at every bar i where, as of the bar's time, quarter-over-quarter
// EPS growth > minEpsGrowth and return on equity > minRoe (either with no value yet counts as
// 0.0), and rsi[i] > minRsi. Every bar is tested; the RSI warm-up keeps the early ones at 0.
#include <cstdint>
#include <optional>
#include <span>

#include "json/json.h"
#include "json/record.h"
#include "strategies/hexlorins/frame.h"

namespace strategies_core::hexlorins::strategies {

struct QarpConfig {
    std::optional<double> roeThreshold;           // default 0.15
    std::optional<double> deThreshold;            // default 1.0
    std::optional<double> peThreshold;            // default 20.0
    std::optional<std::uint32_t> donchianPeriod;  // default 20

    static constexpr auto json_table() {
        using C = QarpConfig;
        return json::table<C>("QarpConfig", {{"roeThreshold", &C::roeThreshold},
                                             {"deThreshold", &C::deThreshold},
                                             {"peThreshold", &C::peThreshold},
                                             {"donchianPeriod", &C::donchianPeriod}});
    }
};

Signals qarp_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                      const std::optional<QarpConfig>& config);

struct GrowthQualityConfig {
    std::optional<double> minEpsGrowth;      // default 0.1
    std::optional<double> minRoe;            // default 0.15
    std::optional<double> minRsi;            // default 50.0
    std::optional<std::uint32_t> rsiPeriod;  // default 14

    static constexpr auto json_table() {
        using C = GrowthQualityConfig;
        return json::table<C>("GrowthQualityConfig", {{"minEpsGrowth", &C::minEpsGrowth},
                                                      {"minRoe", &C::minRoe},
                                                      {"minRsi", &C::minRsi},
                                                      {"rsiPeriod", &C::rsiPeriod}});
    }
};

Signals growth_quality_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                const std::optional<GrowthQualityConfig>& config);

json::Json qarp_strategy_metadata();
json::Json qarp_strategy_defaults();
json::Json growth_quality_strategy_metadata();
json::Json growth_quality_strategy_defaults();

}  // namespace strategies_core::hexlorins::strategies
