/*
 * Shared helpers for the strategy family. They build the metadata record, look up the latest dated
 * factor value at or before a time, wrap the price-to-earnings factor over spans, extract closes
 * and test for finite values.
 */
#include "strategies/hexlorins/frame.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "factors/value.h"

namespace strategies_core::hexlorins::strategies {
namespace {

// a < b in the IEEE total order for numbers that are not NaN (-0.0 below +0.0).
bool total_less(double a, double b) {
    // == treats -0.0 and +0.0 as equal, so signbit separates them. total_less(-0.0, 0.0) is true
    // and total_less(0.0, -0.0) is false.
    if (a == b) return std::signbit(a) && !std::signbit(b);
    return a < b;
}

}  // namespace

json::Json metadata_record(const char* id, const char* name, const char* description) {
    json::Object o;
    o.emplace("category", json::Json("hexlorin"));
    o.emplace("default_timeframes", json::Json(json::Array{json::Json("1d"), json::Json("1w")}));
    o.emplace("description", json::Json(description));
    o.emplace("id", json::Json(id));
    o.emplace("name", json::Json(name));
    return json::Json(std::move(o));
}

std::optional<double> value_as_of(double t, std::span<const FactorPoint> values) {
    std::optional<double> found;
    double found_date = 0.0;
    for (const FactorPoint& v : values) {
        if (!(v.date <= t)) continue;  // also skips a NaN on either side
        // A date not below the current best wins, so ties go to the later entry. Example: dates 1,
        // 3, 3 with values a, b, c at t = 3 give c.
        if (!found || !total_less(v.date, found_date)) {
            found = v.value;
            found_date = v.date;
        }
    }
    return found;
}

double value_as_of(double t, std::span<const FactorPoint> values, double fallback) {
    return value_as_of(t, values).value_or(fallback);
}

std::vector<FactorPoint> price_to_earnings(std::span<const FundamentalPoint> points, std::span<const Bar> prices) {
    // The factor function takes vectors, so both spans are copied.
    return factors_core::value::price_to_earnings(std::vector<FundamentalPoint>(points.begin(), points.end()),
                                                  std::vector<Bar>(prices.begin(), prices.end()));
}

std::vector<double> closes_of(std::span<const Bar> prices) {
    std::vector<double> closes(prices.size());
    for (std::size_t i = 0; i < prices.size(); ++i) closes[i] = prices[i].close;
    return closes;
}

bool all_finite(std::span<const double> values) {
    return std::all_of(values.begin(), values.end(), [](double x) { return std::isfinite(x); });
}

}  // namespace strategies_core::hexlorins::strategies
