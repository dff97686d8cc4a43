/*
 * Scores filings against four value checklists. Each *_points function adds criteria to a Criteria
 * and returns its point total. score turns each filing's total into 1 or 0 against minCriteriaMet,
 * and each public strategy passes its points function to score. The four checklists have at most 8
 * points each: Graham has seven criteria, one of them worth two points, and the other three have
 * eight.
 */
#include "strategies/fundamentals/value_checklists.h"

#include <cstddef>

namespace strategies_core::fundamentals::value {
namespace {

// Strict: a figure equal to the limit fails. The figure and the test both go to holds, so an
// absent figure can never pass.
template <class T>
bool below(const Figure& f, T limit) {
    return holds(f, [&](double v) { return v < limit; });
}
template <class T>
bool above(const Figure& f, T limit) {
    return holds(f, [&](double v) { return v > limit; });
}

// Free cash flow = operating cash flow - capital expenditure, an absent expenditure counting as 0.
Figure free_cash_flow(const FundamentalPointData& d) {
    // An absent operating cash flow gives no free cash flow, so Miller's cash-yield criterion then
    // fails.
    if (!d.operating_cash_flow) return std::nullopt;
    return *d.operating_cash_flow - d.capital_expenditure.value_or(0.0);
}

// Builds one score per point, in input order. An empty span gives an empty result.
Scores score(std::span<const FundamentalPoint> points, const std::optional<ValueChecklistConfig>& config,
             std::uint32_t (*points_of)(const FundamentalPointData&)) {
    // A config with minCriteriaMet 0 makes every filing score 1. A value above 8 makes every
    // filing score 0.
    const std::uint32_t min_met = config ? config->minCriteriaMet.value_or(7u) : 7u;
    Scores out(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) out[i] = points_of(points[i].data) >= min_met ? 1 : 0;
    return out;
}

}  // namespace

std::uint32_t graham_points(const FundamentalPointData& d) {
    Criteria c;
    c.add(below(ratio(d.market_cap, d.net_income, nonzero), 15.0));
    c.add(below(ratio(d.market_cap, d.shareholders_equity, positive), 1.5));
    c.add(above(ratio(d.current_assets, d.current_liabilities, nonzero), 2.0));
    c.add(below(ratio(d.total_liabilities, d.shareholders_equity, nonzero), 0.5));
    // Example: positive eps (2 points) plus five of the six single-point criteria reach the
    // default 7.
    c.add(above(d.eps, 0.0), 2);  // positive earnings are worth two points
    // Both figures are checked for presence before they are dereferenced.
    c.add(d.current_assets && d.current_liabilities && *d.current_assets > *d.current_liabilities);
    c.add(above(d.dividends_per_share, 0.0));
    return c.points;
}

std::uint32_t miller_points(const FundamentalPointData& d) {
    Criteria c;
    c.add(below(ratio(d.market_cap, d.net_income, nonzero), 20.0));
    c.add(above(d.revenue, 0.0));
    // The revenue is required to be positive on top of exceeding costs, so a loss-making revenue
    // line fails even if costs are lower still.
    c.add(d.revenue && d.cost_and_expenses && *d.revenue > 0.0 && *d.revenue > *d.cost_and_expenses);
    // With a positive market cap this passes exactly when free cash flow is positive.
    c.add(above(ratio(free_cash_flow(d), d.market_cap, positive), 0.0));
    c.add(above(ratio(d.net_income, d.shareholders_equity, nonzero), 0.15));
    c.add(above(ratio(d.operating_income, d.total_debt, positive), 3.0));
    c.add(above(d.market_cap, 500000000.0));
    c.add(below(ratio(d.market_cap, d.revenue, positive), 3.0));
    return c.points;
}

std::uint32_t templeton_points(const FundamentalPointData& d) {
    Criteria c;
    c.add(below(ratio(d.market_cap, d.net_income, nonzero), 15.0));
    c.add(below(ratio(d.market_cap, d.shareholders_equity, positive), 2.0));
    c.add(above(ratio(d.current_assets, d.current_liabilities, nonzero), 1.5));
    c.add(below(ratio(d.total_liabilities, d.shareholders_equity, nonzero), 0.6));
    c.add(above(ratio(d.net_income, d.shareholders_equity, nonzero), 0.1));
    c.add(above(d.eps, 0.0));
    // The limit is the capital expenditure, or 0 when it is absent, so this asks that operating
    // cash flow exceed it.
    c.add(above(d.operating_cash_flow, d.capital_expenditure.value_or(0.0)));
    c.add(above(ratio(d.operating_cash_flow, d.dividends_paid, positive), 2.0));
    return c.points;
}

std::uint32_t schloss_points(const FundamentalPointData& d) {
    Criteria c;
    c.add(below(ratio(d.market_cap, d.shareholders_equity, positive), 1.0));
    c.add(below(d.market_cap, 1000000000.0));
    c.add(below(ratio(d.total_liabilities, d.shareholders_equity, nonzero), 0.3));
    // With a positive share count this passes exactly when equity is positive.
    c.add(above(ratio(d.shareholders_equity, d.shares_outstanding, positive), 0.0));
    c.add(above(d.eps, 0.0));
    c.add(above(ratio(d.shareholders_equity, d.total_assets, positive), 0.8));
    c.add(above(ratio(d.current_assets, d.current_liabilities, nonzero), 2.0));
    c.add(above(ratio(d.cash_and_equivalents, d.market_cap, positive), 0.1));
    return c.points;
}

// Each of the four strategies only pairs score with its checklist's points function.
Scores benjamin_graham_strategy(std::span<const FundamentalPoint> points,
                                const std::optional<ValueChecklistConfig>& config) {
    return score(points, config, graham_points);
}
Scores bill_miller_strategy(std::span<const FundamentalPoint> points,
                            const std::optional<ValueChecklistConfig>& config) {
    return score(points, config, miller_points);
}
Scores john_templeton_strategy(std::span<const FundamentalPoint> points,
                               const std::optional<ValueChecklistConfig>& config) {
    return score(points, config, templeton_points);
}
Scores walter_schloss_strategy(std::span<const FundamentalPoint> points,
                               const std::optional<ValueChecklistConfig>& config) {
    return score(points, config, schloss_points);
}

json::Json benjamin_graham_strategy_metadata() {
    return metadata_record("benjamin-graham-deep-value", "Benjamin Graham Deep Value",
                           "Implements the Benjamin Graham Deep Value checklist");
}
json::Json bill_miller_strategy_metadata() {
    return metadata_record("bill-miller-contrarian-growth", "Bill Miller Contrarian Growth",
                           "Implements the Bill Miller Contrarian Growth checklist");
}
json::Json john_templeton_strategy_metadata() {
    return metadata_record("john-templeton-value", "John Templeton Global Value",
                           "Implements the John Templeton Global Value checklist");
}
json::Json walter_schloss_strategy_metadata() {
    return metadata_record("walter-schloss-asset-based-value", "Walter Schloss Asset-Based Value",
                           "Implements the Walter Schloss Asset-Based Value checklist");
}

// Publishes the same 7 that score falls back to.
json::Json bill_miller_strategy_defaults() { return defaults_record({{"minCriteriaMet", json::Json(7)}}); }

}  // namespace strategies_core::fundamentals::value
