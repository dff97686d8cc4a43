#pragma once
// Value strategies: valuation ratios of the filings as of each bar (see frame.h for value_as_of),
// confirmed by a trend, a momentum or a chart pattern of the bars; one 0/1 signal per bar.
//
// multi_factor_value_strategy: 1 at bar i >= superTrendPeriod when at least requiredFactors of
// price to free cash flow, price to earnings and price to book (as of the bar's time) lie
// strictly below their thresholds and the SuperTrend direction at bar i is bullish. A
// superTrendPeriod of 0 gives all zeros.
//
// composite_value_momentum_strategy: 1 at bar i >= maSlowPeriod when, as of the bar's time,
// price to earnings < peThreshold (no value yet: never), rsi[i] > rsiThreshold and the fast
// simple moving average of the closes crosses above the slow one at i (fast[i] > slow[i] and
// fast[i-1] <= slow[i-1]). A zero window or a non-finite close gives all zeros.
//
// hexlorin_value_momentum_strategy: 1 at every bar i >= smaPeriod where, as of the bar's time,
// price to earnings < peThreshold (no value yet: never) and the close lies strictly above its
// simple moving average. A zero window or a non-finite close gives all zeros.
//
// value_momentum_pattern_strategy: 1 at every bar that the head-and-shoulders detector (zig-zag
// deviation 0.005) marks +1.0, the confirmation of an inverse pattern, while price to free cash
// flow as of the bar's time < pfcfThreshold (no value yet: never).
#include <cstdint>
#include <optional>
#include <span>

#include "json/json.h"
#include "json/record.h"
#include "strategies/hexlorins/frame.h"

namespace strategies_core::hexlorins::strategies {

struct MultiFactorValueConfig {
    std::optional<double> pfcfThreshold;            // default 15.0
    std::optional<double> peThreshold;              // default 15.0
    std::optional<double> pbThreshold;              // default 1.5
    std::optional<std::uint32_t> superTrendPeriod;  // default 14
    std::optional<double> superTrendMultiplier;     // default 3.0
    std::optional<std::uint32_t> requiredFactors;   // default 2

    static constexpr auto json_table() {
        using C = MultiFactorValueConfig;
        return json::table<C>("MultiFactorValueConfig", {{"pfcfThreshold", &C::pfcfThreshold},
                                                         {"peThreshold", &C::peThreshold},
                                                         {"pbThreshold", &C::pbThreshold},
                                                         {"superTrendPeriod", &C::superTrendPeriod},
                                                         {"superTrendMultiplier", &C::superTrendMultiplier},
                                                         {"requiredFactors", &C::requiredFactors}});
    }
};

Signals multi_factor_value_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                    const std::optional<MultiFactorValueConfig>& config);

struct CompositeValueMomentumConfig {
    std::optional<double> peThreshold;          // default 20.0
    std::optional<double> rsiThreshold;         // default 50.0
    std::optional<std::uint32_t> rsiPeriod;     // default 14
    std::optional<std::uint32_t> maFastPeriod;  // default 10
    std::optional<std::uint32_t> maSlowPeriod;  // default 30

    static constexpr auto json_table() {
        using C = CompositeValueMomentumConfig;
        return json::table<C>("CompositeValueMomentumConfig", {{"peThreshold", &C::peThreshold},
                                                               {"rsiThreshold", &C::rsiThreshold},
                                                               {"rsiPeriod", &C::rsiPeriod},
                                                               {"maFastPeriod", &C::maFastPeriod},
                                                               {"maSlowPeriod", &C::maSlowPeriod}});
    }
};

Signals composite_value_momentum_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                          const std::optional<CompositeValueMomentumConfig>& config);

struct HexlorinValueMomentumConfig {
    std::optional<double> peThreshold;       // default 20.0
    std::optional<std::uint32_t> smaPeriod;  // default 50

    static constexpr auto json_table() {
        using C = HexlorinValueMomentumConfig;
        return json::table<C>("HexlorinValueMomentumConfig",
                              {{"peThreshold", &C::peThreshold}, {"smaPeriod", &C::smaPeriod}});
    }
};

Signals hexlorin_value_momentum_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                         const std::optional<HexlorinValueMomentumConfig>& config);

struct ValueMomentumPatternConfig {
    std::optional<double> pfcfThreshold;              // default 15.0
    std::optional<std::uint32_t> patternMinDistance;  // default 5
    std::optional<double> patternTolerance;           // default 0.02

    static constexpr auto json_table() {
        using C = ValueMomentumPatternConfig;
        return json::table<C>("ValueMomentumPatternConfig", {{"pfcfThreshold", &C::pfcfThreshold},
                                                             {"patternMinDistance", &C::patternMinDistance},
                                                             {"patternTolerance", &C::patternTolerance}});
    }
};

Signals value_momentum_pattern_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                        const std::optional<ValueMomentumPatternConfig>& config);

json::Json multi_factor_value_strategy_metadata();
json::Json multi_factor_value_strategy_defaults();
json::Json composite_value_momentum_strategy_metadata();
json::Json composite_value_momentum_strategy_defaults();
json::Json hexlorin_value_momentum_strategy_metadata();
json::Json hexlorin_value_momentum_strategy_defaults();
json::Json value_momentum_pattern_strategy_metadata();
json::Json value_momentum_pattern_strategy_defaults();

}  // namespace strategies_core::hexlorins::strategies
