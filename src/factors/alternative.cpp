/*
 * Computes factor series from on-chain metrics, prediction-market quotes, earnings reports and
 * analyst ratings. On-chain factors take one of two shapes. paired_ratio pairs two metrics on a
 * whole-millisecond time key. against_previous compares each point of one metric with its
 * time-ordered predecessor. Prediction factors first split quotes into per-market, time-ordered
 * series through markets. The helpers keep no state between calls and hold pointers into the
 * caller's input only for one call.
 */
#include "factors/alternative.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>

#include "factors/frame.h"

namespace factors_core {
namespace {

constexpr double kDayMs = 8.64e7;

// A time truncated toward zero to a whole millisecond, saturating at the ends of the 64-bit
// range (a NaN, which the readers never let through, maps to 0).
std::int64_t time_key(double t) {
    constexpr double kTop = 9223372036854775808.0;  // 2^63
    if (std::isnan(t)) return 0;
    if (t >= kTop) return std::numeric_limits<std::int64_t>::max();
    if (t <= -kTop) return std::numeric_limits<std::int64_t>::min();
    // The cast truncates toward zero: 1.9 gives 1 and -1.9 gives -1, so points less than a
    // millisecond apart can share a key.
    return static_cast<std::int64_t>(t);
}

std::vector<types::data::FactorPoint> paired_ratio(std::span<const types::data::OnChainDataPoint> points,
                                                   std::string_view numerator, std::string_view denominator) {
    // A later point of the same metric and key overwrites an earlier one, so the last duplicate in
    // input order wins.
    std::unordered_map<std::int64_t, double> top;
    std::unordered_map<std::int64_t, double> bottom;
    for (const auto& p : points) {
        if (p.metric == numerator) top[time_key(p.time)] = p.value;
        else if (p.metric == denominator) bottom[time_key(p.time)] = p.value;
    }
    // Only keys present in both maps pair up. Hash-map order is arbitrary, so the keys are sorted
    // to give output in ascending time.
    std::vector<std::int64_t> keys;
    for (const auto& [key, value] : top)
        if (bottom.count(key)) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    std::vector<types::data::FactorPoint> out;
    for (std::int64_t key : keys) {
        const double d = bottom.find(key)->second;
        // A denominator of 0, below 0 or NaN withholds the point. The time carried is the
        // truncated key: marketCap 500 and transactionVolume 50 at key 1000 give value 10 at time
        // 1000.
        if (d > 0) out.push_back({std::string(), static_cast<double>(key), top.find(key)->second / d});
    }
    return out;
}

// The points of `metric` in time order (stable), each against its predecessor when that lies
// at most `period` days back; `value(v, e)` gives the value or nothing.
template <class Value>
std::vector<types::data::FactorPoint> against_previous(std::span<const types::data::OnChainDataPoint> points,
                                                       std::string_view metric, double period, Value value) {
    std::vector<const types::data::OnChainDataPoint*> series;
    for (const auto& p : points)
        if (p.metric == metric) series.push_back(&p);
    std::vector<types::data::FactorPoint> out;
    if (series.size() < 2) return out;
    std::stable_sort(series.begin(), series.end(),
                     [](const auto* a, const auto* b) { return frame::date_less(a->time, b->time); });
    for (std::size_t k = 1; k < series.size(); ++k) {
        const double t = series[k]->time;
        const double s = series[k - 1]->time;
        // The gap, divided by kDayMs, is compared with period. The negated test also skips a NaN
        // gap or NaN period. Equal times give a gap of 0 and are compared.
        if (!((t - s) / kDayMs <= period)) continue;
        // Each point is compared only with its immediate predecessor, so a skipped gap is never
        // bridged to an older point.
        if (auto v = value(series[k]->value, series[k - 1]->value)) out.push_back({std::string(), t, *v});
    }
    return out;
}

// The quotes grouped by market (first appearance first), each group in stable time order.
std::vector<std::vector<const types::data::PredictionMarketPoint*>> markets(
    std::span<const types::data::PredictionMarketPoint> points) {
    const auto groups = frame::group_positions(
        points, [](const types::data::PredictionMarketPoint& p) -> const std::string& { return p.market_id; });
    std::vector<std::vector<const types::data::PredictionMarketPoint*>> out;
    out.reserve(groups.size());
    for (const auto& g : groups) {
        auto& series = out.emplace_back();
        series.reserve(g.size());
        // These are pointers into `points`, so the result must not outlive that storage.
        for (std::size_t i : g) series.push_back(&points[i]);
        std::stable_sort(series.begin(), series.end(),
                         [](const auto* a, const auto* b) { return frame::date_less(a->time, b->time); });
    }
    return out;
}

}  // namespace

namespace onchain {

std::vector<FactorPoint> exchange_flow_momentum(std::vector<OnChainDataPoint> points, std::optional<double> period) {
    return against_previous(points, "exchangeNetflow", period.value_or(30.0),
                            [](double v, double e) -> std::optional<double> {
                                // A previous value of 0 withholds the point. Dividing by |e| keeps
                                // the direction of the change: e = -100 and v = -50 give 0.5, a
                                // rise.
                                if (e == 0.0) return {};
                                return (v - e) / std::fabs(e);
                            });
}

namespace rules {

std::vector<FactorPoint> nvt_ratio(std::span<const OnChainDataPoint> points) {
    return paired_ratio(points, "marketCap", "transactionVolume");
}

std::vector<FactorPoint> staking_ratio(std::span<const OnChainDataPoint> points) {
    return paired_ratio(points, "stakedSupply", "totalSupply");
}

std::vector<FactorPoint> active_address_growth(std::span<const OnChainDataPoint> points, double period) {
    return against_previous(points, "activeAddresses", period, [](double v, double e) -> std::optional<double> {
        // The point is withheld when the previous count is 0, negative or NaN. For example, 200
        // after 160 gives 0.25.
        if (!(e > 0)) return {};
        return (v - e) / e;
    });
}

}  // namespace rules
}  // namespace onchain

namespace prediction {

std::vector<FactorPoint> odds_momentum(std::vector<PredictionMarketPoint> points, std::optional<std::uint32_t> period) {
    // With a lag of 0 each quote is compared with itself and yields 0 when its price is not 0.
    const std::size_t p = period.value_or(1);
    std::vector<FactorPoint> out;
    for (const auto& series : markets(points)) {
        // Sized by the data: a lag beyond the series yields nothing, whatever its size.
        if (p >= series.size()) continue;
        // Quote i+p is measured against quote i and dated with the later one. With lag 1, prices
        // 0.4 then 0.5 give 0.25.
        for (std::size_t i = 0; i + p < series.size(); ++i) {
            const double b = series[i]->price;
            // A base price of 0 withholds only that point; the rest of the series continues.
            if (b == 0.0) continue;
            out.push_back({std::string(), series[i + p]->time, (series[i + p]->price - b) / b});
        }
    }
    return out;
}

namespace rules {

std::vector<FactorPoint> prediction_market_odds(std::span<const PredictionMarketPoint> points) {
    std::vector<FactorPoint> out;
    out.reserve(points.size());
    for (const auto& series : markets(points))
        for (const auto* q : series) out.push_back({std::string(), q->time, q->price});
    return out;
}

}  // namespace rules
}  // namespace prediction

namespace event::rules {

std::vector<FactorPoint> earnings_surprise(std::span<const EarningsReportPoint> reports) {
    std::vector<FactorPoint> out;
    for (const auto& r : reports) {
        // A zero estimate withholds the report. Dividing by |estimate| makes beating a negative
        // estimate positive: estimate -0.5 and actual -0.25 give 0.5.
        if (r.eps_estimated == 0.0) continue;
        out.push_back({r.symbol, r.date, (r.eps_actual - r.eps_estimated) / std::fabs(r.eps_estimated)});
    }
    return out;
}

}  // namespace event::rules

namespace expectations::rules {

std::vector<FactorPoint> analyst_rating_momentum(std::span<const FundamentalPoint> filings, std::uint32_t period) {
    std::vector<FactorPoint> out;
    const std::size_t p = period;
    // A period of 0 leaves no window to average.
    if (p == 0) return out;
    for (auto& g : frame::group_by_symbol(filings)) {
        const auto& s = g.filings;
        // s refers to g.filings, so it sees the sort on the next line. Groups without more than p
        // filings are skipped.
        if (s.size() <= p) continue;
        frame::sort_by_filing_date(g.filings);
        for (std::size_t i = p; i < s.size(); ++i) {
            // An unrated filing yields nothing itself but still sits in later windows.
            if (!s[i]->data.rating) continue;
            // The window's mean is summed afresh, oldest filing first.
            double sum = 0.0;
            std::size_t count = 0;
            for (std::size_t j = i - p; j < i; ++j) {
                if (s[j]->data.rating) {
                    sum += *s[j]->data.rating;
                    ++count;
                }
            }
            // Unrated filings in the window are left out of the mean, and a window with none
            // withholds the point. For p = 2 and ratings 3, 4, 5, the third filing gives 5 - 3.5 =
            // 1.5.
            if (count == 0) continue;
            out.push_back({s[i]->symbol, s[i]->filing_date, *s[i]->data.rating - sum / static_cast<double>(count)});
        }
    }
    return out;
}

}  // namespace expectations::rules
}  // namespace factors_core
