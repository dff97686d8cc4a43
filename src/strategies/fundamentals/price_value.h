#pragma once
// Points-and-prices value rules: each filing is compared with the close of the price bar at the
// same position (record i with bar i; dates are not matched). Records past the last bar keep 0,
// whatever minCriteriaMet; bars past the last record are not read. The result has one score
// per record.
//
// intrinsic_value_multi_metric_strategy, with v the filing's `dcf` (absent: 0 points) and c the
// close: a point each for (1 - marginOfSafety) * v > c, v > minIntrinsicValue and v > c.
// margin_of_safety_target_price_strategy, with t the `analyst_target_price`: a point for t being
// present, one for t > c and (t - c) / c > upsideThreshold, one for a `rating` above 0.
// A record scores 1 when its points reach minCriteriaMet (2 by default).
#include <cstdint>
#include <optional>
#include <span>

#include "json/record.h"
#include "strategies/fundamentals/frame.h"

namespace strategies_core::fundamentals::value {

struct IntrinsicValueMultiMetricConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> marginOfSafety;         // default 0.2
    std::optional<double> minIntrinsicValue;      // default 0.0

    static constexpr auto json_table() {
        using C = IntrinsicValueMultiMetricConfig;
        return json::table<C>("IntrinsicValueMultiMetricConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                                  {"marginOfSafety", &C::marginOfSafety},
                                                                  {"minIntrinsicValue", &C::minIntrinsicValue}});
    }
};

struct MarginOfSafetyTargetPriceConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> upsideThreshold;        // default 0.2
    std::optional<std::uint32_t> momentumPeriod;  // read and type-checked; no effect on the scores

    static constexpr auto json_table() {
        using C = MarginOfSafetyTargetPriceConfig;
        return json::table<C>("MarginOfSafetyTargetPriceConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                                  {"upsideThreshold", &C::upsideThreshold},
                                                                  {"momentumPeriod", &C::momentumPeriod}});
    }
};

Scores intrinsic_value_multi_metric_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                             const std::optional<IntrinsicValueMultiMetricConfig>& config);
Scores margin_of_safety_target_price_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                              const std::optional<MarginOfSafetyTargetPriceConfig>& config);

json::Json intrinsic_value_multi_metric_strategy_metadata();
json::Json intrinsic_value_multi_metric_strategy_defaults();
json::Json margin_of_safety_target_price_strategy_metadata();
json::Json margin_of_safety_target_price_strategy_defaults();

}  // namespace strategies_core::fundamentals::value
