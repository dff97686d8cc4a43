#include "strategies/hexlorins/frame.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "factors/quality.h"
#include "factors/value.h"
#include "indicators/trend/super_trend.h"
#include "indicators/volatility/donchian_channel.h"

namespace strategies_core::hexlorins::strategies {
namespace {

// a < b in the IEEE total order for numbers that are not NaN (-0.0 below +0.0).
bool total_less(double a, double b) {
    if (a == b) return std::signbit(a) && !std::signbit(b);
    return a < b;
}


constexpr double kLargest = std::numeric_limits<double>::max();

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

json::Json defaults_record(json::Object params, std::initializer_list<RecordBound> rows) {
    json::Array bounds;
    for (const RecordBound& b : rows) {
        json::Object bound;
        bound.emplace("max", json::Json(b.max));
        bound.emplace("min", json::Json(b.min));
        bound.emplace("param_name", json::Json(b.param_name));
        bound.emplace("step", json::Json(b.step));
        bounds.emplace_back(std::move(bound));
    }
    json::Object o;
    o.emplace("optimization_bounds", json::Json(std::move(bounds)));
    o.emplace("params", json::Json(std::move(params)));
    return json::Json(std::move(o));
}

std::optional<double> value_as_of(double t, std::span<const FactorPoint> values) {
    std::optional<double> found;
    double found_date = 0.0;
    for (const FactorPoint& v : values) {
        if (!(v.date <= t)) continue;  // also skips a NaN on either side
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

Signals qarp_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                      const std::optional<QarpConfig>& config) {
    const QarpConfig cfg = config.value_or(QarpConfig{});
    const double roe_threshold = cfg.roeThreshold.value_or(0.15);
    const double de_threshold = cfg.deThreshold.value_or(1.0);
    const double pe_threshold = cfg.peThreshold.value_or(20.0);
    const std::uint32_t period = cfg.donchianPeriod.value_or(20u);

    const std::size_t n = prices.size();
    Signals out(n, 0);
    if (points.empty() || n == 0) return out;

    const std::vector<FundamentalPoint> filings(points.begin(), points.end());
    const std::vector<Bar> bars(prices.begin(), prices.end());
    const std::vector<FactorPoint> roe = factors_core::quality::return_on_equity(filings);
    const std::vector<FactorPoint> de = factors_core::quality::debt_to_equity(filings);
    const std::vector<FactorPoint> pe = factors_core::value::price_to_earnings(filings, bars);

    std::vector<double> closes(n);
    for (std::size_t i = 0; i < n; ++i) closes[i] = prices[i].close;
    auto channel = indicators_core::volatility::donchian_channel::dc(closes, period);
    if (!channel) return out;
    const auto& upper = channel->upper;

    for (std::size_t i = period; i < n; ++i) {
        if (!(closes[i] > upper[i - 1])) continue;
        const double t = prices[i].time;
        if (value_as_of(t, roe, 0.0) > roe_threshold && value_as_of(t, de, kLargest) < de_threshold &&
            value_as_of(t, pe, kLargest) < pe_threshold)
            out[i] = 1;
    }
    return out;
}

Signals multi_factor_value_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                    const std::optional<MultiFactorValueConfig>& config) {
    const MultiFactorValueConfig cfg = config.value_or(MultiFactorValueConfig{});
    const double pfcf_threshold = cfg.pfcfThreshold.value_or(15.0);
    const double pe_threshold = cfg.peThreshold.value_or(15.0);
    const double pb_threshold = cfg.pbThreshold.value_or(1.5);
    const std::uint32_t period = cfg.superTrendPeriod.value_or(14u);
    const double multiplier = cfg.superTrendMultiplier.value_or(3.0);
    const std::uint32_t required = cfg.requiredFactors.value_or(2u);

    const std::size_t n = prices.size();
    Signals out(n, 0);
    // The indicator has no period 0; such a call signals nothing.
    if (points.empty() || n == 0 || period == 0) return out;

    const std::vector<FundamentalPoint> filings(points.begin(), points.end());
    const std::vector<Bar> bars(prices.begin(), prices.end());
    const std::vector<FactorPoint> pfcf = factors_core::value::price_to_free_cash_flow(filings);
    const std::vector<FactorPoint> pe = factors_core::value::price_to_earnings(filings, bars);
    const std::vector<FactorPoint> pb = factors_core::value::price_to_book(filings);

    std::vector<double> highs(n), lows(n), closes(n);
    for (std::size_t i = 0; i < n; ++i) {
        highs[i] = prices[i].high;
        lows[i] = prices[i].low;
        closes[i] = prices[i].close;
    }
    auto trend = indicators_core::trend::super_trend::super_trend(highs, lows, closes, period, multiplier);
    if (!trend) return out;
    const auto& direction = trend->direction;

    auto below = [](const std::optional<double>& v, double limit) { return v && *v < limit; };
    for (std::size_t i = period; i < n; ++i) {
        if (!(direction[i] > 0)) continue;
        const double t = prices[i].time;
        std::uint32_t count = 0;
        count += below(value_as_of(t, pfcf), pfcf_threshold) ? 1 : 0;
        count += below(value_as_of(t, pe), pe_threshold) ? 1 : 0;
        count += below(value_as_of(t, pb), pb_threshold) ? 1 : 0;
        if (count >= required) out[i] = 1;
    }
    return out;
}

json::Json multi_factor_value_strategy_metadata() {
    return metadata_record("multi-factor-value", "Multi-Factor Value Strategy",
                    "Combines P/FCF<15, PE<15, PB<1.5 with SuperTrend bullish confirmation, requiredFactors:1-3");
}

json::Json multi_factor_value_strategy_defaults() {
    json::Object params;
    params.emplace("pbThreshold", json::Json(1.5));
    params.emplace("peThreshold", json::Json(15.0));
    params.emplace("pfcfThreshold", json::Json(15.0));
    params.emplace("requiredFactors", json::Json(2));
    params.emplace("superTrendMultiplier", json::Json(3.0));
    params.emplace("superTrendPeriod", json::Json(14));
    return defaults_record(std::move(params), {{"pfcfThreshold", 5.0, 30.0, 1.0},
                                        {"peThreshold", 5.0, 30.0, 1.0},
                                        {"pbThreshold", 0.5, 3.0, 0.1},
                                        {"requiredFactors", 1.0, 3.0, 1.0}});
}

json::Json qarp_strategy_metadata() {
    json::Object o;
    o.emplace("category", json::Json("hexlorin"));
    o.emplace("default_timeframes", json::Json(json::Array{json::Json("1d"), json::Json("1w")}));
    o.emplace("description", json::Json("Combines quality filters (ROE>15%, D/E<1.0, PE<20) with Donchian breakout entry"));
    o.emplace("id", json::Json("qarp"));
    o.emplace("name", json::Json("Quality at Reasonable Price"));
    return json::Json(std::move(o));
}

json::Json qarp_strategy_defaults() {
    json::Object params;
    params.emplace("deThreshold", json::Json(1.0));
    params.emplace("donchianPeriod", json::Json(20));
    params.emplace("peThreshold", json::Json(20.0));
    params.emplace("roeThreshold", json::Json(0.15));
    json::Array bounds;
    const std::pair<const char*, std::array<double, 3>> rows[] = {{"roeThreshold", {0.05, 0.3, 0.01}},
                                                                  {"deThreshold", {0.5, 2.0, 0.1}},
                                                                  {"peThreshold", {10.0, 30.0, 1.0}},
                                                                  {"donchianPeriod", {5.0, 50.0, 1.0}}};
    for (const auto& [name, b] : rows) {
        json::Object bound;
        bound.emplace("max", json::Json(b[1]));
        bound.emplace("min", json::Json(b[0]));
        bound.emplace("param_name", json::Json(name));
        bound.emplace("step", json::Json(b[2]));
        bounds.emplace_back(std::move(bound));
    }
    json::Object o;
    o.emplace("optimization_bounds", json::Json(std::move(bounds)));
    o.emplace("params", json::Json(std::move(params)));
    return json::Json(std::move(o));
}

}  // namespace strategies_core::hexlorins::strategies
