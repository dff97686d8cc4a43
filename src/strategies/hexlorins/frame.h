#pragma once
// Price-aligned strategies: dated factor values joined to price bars, one 0/1 signal per bar.
//
// value_as_of(t, values, fallback): the value with the greatest date at or before t (dates in
// the IEEE total order, so -0.0 sorts below +0.0; a NaN date never qualifies; on equal dates the
// later entry of the list), or the fallback when none qualifies. A linear scan that ignores
// symbols, so filings of several symbols form one mixed series.
//
// qarp_strategy: 1 at bar i when, as of the bar's time, return on equity > roeThreshold,
// debt to equity < deThreshold and price to earnings < peThreshold, and the close breaks out
// strictly above every close of the donchianPeriod bars before it (so i >= donchianPeriod).
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "factors/records.h"
#include "json/json.h"
#include "json/record.h"

namespace strategies_core::hexlorins::strategies {

using factors_core::types::data::Bar;
using factors_core::types::data::FactorPoint;
using factors_core::types::data::FundamentalPoint;
using Signals = std::vector<std::int8_t>;

std::optional<double> value_as_of(double t, std::span<const FactorPoint> values);
double value_as_of(double t, std::span<const FactorPoint> values, double fallback);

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

struct MultiFactorValueConfig {
    std::optional<double> pfcfThreshold;                // default 15.0
    std::optional<double> peThreshold;                  // default 15.0
    std::optional<double> pbThreshold;                  // default 1.5
    std::optional<std::uint32_t> superTrendPeriod;      // default 14
    std::optional<double> superTrendMultiplier;         // default 3.0
    std::optional<std::uint32_t> requiredFactors;       // default 2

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

// multi_factor_value_strategy: 1 at bar i >= superTrendPeriod when at least requiredFactors of
// price to free cash flow, price to earnings and price to book (as of the bar's time) lie
// strictly below their thresholds and the SuperTrend direction at bar i is bullish. A
// superTrendPeriod of 0 gives all zeros.
Signals multi_factor_value_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                    const std::optional<MultiFactorValueConfig>& config);

json::Json qarp_strategy_metadata();
json::Json qarp_strategy_defaults();
json::Json multi_factor_value_strategy_metadata();
json::Json multi_factor_value_strategy_defaults();

// The records every strategy of this family publishes: its metadata {"category": "hexlorin",
// "default_timeframes": ["1d", "1w"], "description", "id", "name"} and its defaults
// {"optimization_bounds": [{"max", "min", "param_name", "step"}, ...], "params"}.
json::Json metadata_record(const char* id, const char* name, const char* description);
struct RecordBound {
    const char* param_name;
    double min, max, step;
};
json::Json defaults_record(json::Object params, std::initializer_list<RecordBound> rows);

}  // namespace strategies_core::hexlorins::strategies
