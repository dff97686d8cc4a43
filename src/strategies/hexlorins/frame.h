#pragma once
// What the multi-factor strategies share: dated factor values joined to price bars, and the
// metadata and defaults records every strategy of the family publishes.
//
// value_as_of(t, values, fallback): the value with the greatest date at or before t (dates in
// the IEEE total order, so -0.0 sorts below +0.0; a NaN date never qualifies; on equal dates the
// later entry of the list), or the fallback when none qualifies. A linear scan that ignores
// symbols, so filings of several symbols form one mixed series.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "factors/records.h"
#include "json/json.h"
#include "json/record.h"
#include "strategies/utils/contract.h"

namespace strategies_core::hexlorins::strategies {

using factors_core::types::data::Bar;
using factors_core::types::data::FactorPoint;
using factors_core::types::data::FundamentalPoint;
using Signals = std::vector<std::int8_t>;

std::optional<double> value_as_of(double t, std::span<const FactorPoint> values);
double value_as_of(double t, std::span<const FactorPoint> values, double fallback);

// The fallback of a ratio with no value yet where a rule wants it below a threshold: no
// threshold is above it, so the rule never holds.
inline constexpr double kNoValue = std::numeric_limits<double>::max();

// The price to earnings of the filings against the bars.
std::vector<FactorPoint> price_to_earnings(std::span<const FundamentalPoint> points, std::span<const Bar> prices);

// The closes of the bars, in order.
std::vector<double> closes_of(std::span<const Bar> prices);

// True when no value is NaN or infinite.
bool all_finite(std::span<const double> values);

// The records every strategy of this family publishes: its metadata {"category": "hexlorin",
// "default_timeframes": ["1d", "1w"], "description", "id", "name"} and its defaults
// {"optimization_bounds": [{"max", "min", "param_name", "step"}, ...], "params"}, the params
// written from a configuration record with every field set to its default.
json::Json metadata_record(const char* id, const char* name, const char* description);

// The configuration in force: every field the caller left absent (all of them when no
// configuration was given) takes its default.
template <class Config>
Config in_force(const std::optional<Config>& config, const Config& defaults) {
    Config values = config.value_or(Config{});
    utils::contract::fill_absent(values, defaults);
    return values;
}

template <class Config>
json::Json defaults_record(const Config& defaults, std::initializer_list<utils::contract::Bound> bounds) {
    return utils::contract::defaults_record(json::write_record(defaults), std::span(bounds.begin(), bounds.size()));
}

}  // namespace strategies_core::hexlorins::strategies
