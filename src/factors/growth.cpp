/*
 * Derives growth factors from fundamental filings. Most engines group filings by symbol, order
 * each group by filing date and walk it in one of four ways. sequential compares each filing with
 * its predecessor, whole_history compares first with last, lagged compares with the filing a fixed
 * number of positions back, and windows takes a sliding run. The rule passed in reads figures and
 * returns a value or nothing. create_growth_factor instead orders by period date and compares
 * filings sharing a period label about a year apart.
 */
#include "factors/growth.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "factors/frame.h"

namespace factors_core {
namespace {

using types::data::FactorPoint;
using types::data::FundamentalPoint;
using types::data::FundamentalPointData;
using Figure = std::optional<double> FundamentalPointData::*;
using Sorted = std::vector<const FundamentalPoint*>;

// Relative change against a previous value that is not 0, in the direction of the change.
double change(double current, double previous) { return (current - previous) / std::fabs(previous); }

// The symbol groups, each ordered by filing date.
std::vector<frame::SymbolGroup> by_filing_date(std::span<const FundamentalPoint> filings) {
    auto groups = frame::group_by_symbol(filings);
    // Stable sorts keep filings with equal filing dates in input order.
    for (auto& g : groups) frame::sort_by_filing_date(g.filings);
    return groups;
}

// Each filing against its predecessor in filing order, by the figure `value` gives.
template <class Value>
std::vector<FactorPoint> sequential(std::span<const FundamentalPoint> filings, Value value) {
    std::vector<FactorPoint> points;
    for (const auto& g : by_filing_date(filings)) {
        const Sorted& s = g.filings;
        for (std::size_t k = 1; k < s.size(); ++k) {
            const std::optional<double> previous = value(s[k - 1]->data);
            const std::optional<double> current = value(s[k]->data);
            // A previous value of 0 withholds the point. Through change, eps -2 then -1 gives 0.5,
            // a rise.
            if (!previous || !current || *previous == 0.0) continue;
            points.push_back({s[k]->symbol, s[k]->filing_date, change(*current, *previous)});
        }
    }
    return points;
}

std::optional<double> eps_of(const FundamentalPointData& d) { return d.eps; }

std::optional<double> free_cash_flow_of(const FundamentalPointData& d) {
    if (!d.operating_cash_flow) return {};
    // Absent capital expenditure counts as 0: cash flow 100 and capex 30 give 70. Absent cash flow
    // gives nothing.
    return *d.operating_cash_flow - d.capital_expenditure.value_or(0.0);
}

constexpr double kYearMs = 31557600000.0;

std::vector<FactorPoint> whole_history(std::span<const FundamentalPoint> filings, Figure figure) {
    std::vector<FactorPoint> points;
    for (const auto& g : by_filing_date(filings)) {
        const Sorted& s = g.filings;
        // A single filing has no span to grow over.
        if (s.size() < 2) continue;
        const FundamentalPoint& first = *s.front();
        const FundamentalPoint& last = *s.back();
        const auto& a = first.data.*figure;
        const auto& b = last.data.*figure;
        // The first value must be positive; the last may be any value present.
        if (!a || !b || !(*a > 0)) continue;
        const double years = (last.filing_date - first.filing_date) / kYearMs;
        if (!(years > 0)) continue;
        // The span is the filing-date gap divided by kYearMs; equal or NaN filing dates give no
        // positive span and are skipped above. Eps 1 then 4 over a span of 2 gives 4^(1/2) - 1 =
        // 1.
        points.push_back({last.symbol, last.filing_date, std::pow(*b / *a, 1.0 / years) - 1.0});
    }
    return points;
}

// For each filing with a filing `lag` positions before it: value(current, base) or nothing.
// The lag is compared with the group's size, so any 32-bit lag is an ordinary call.
template <class Value>
std::vector<FactorPoint> lagged(std::span<const FundamentalPoint> filings, std::uint32_t lag, Value value) {
    std::vector<FactorPoint> points;
    const std::size_t l = lag;
    for (const auto& g : by_filing_date(filings)) {
        const Sorted& s = g.filings;
        // A group needs more than `lag` filings. Lag 4 over six filings yields points for the
        // fifth and sixth.
        if (s.size() <= l) continue;
        for (std::size_t k = l; k < s.size(); ++k) {
            if (auto v = value(s[k]->data, s[k - l]->data)) points.push_back({s[k]->symbol, s[k]->filing_date, *v});
        }
    }
    return points;
}

// Compound growth of one figure over `lag` steps; `exponent` is 1 / lag.
auto compound(Figure figure, double exponent) {
    return
        [figure, exponent](const FundamentalPointData& cur, const FundamentalPointData& base) -> std::optional<double> {
            const auto& c = cur.*figure;
            const auto& b = base.*figure;
            // The base must be positive. The exponent turns the total ratio into per-step growth:
            // ratio 1.21 over lag 2 gives 0.1.
            if (!c || !b || !(*b > 0)) return {};
            return std::pow(*c / *b, exponent) - 1.0;
        };
}

// For each run of `width` consecutive filings: value(window) or nothing, dated with its newest.
template <class Value>
std::vector<FactorPoint> windows(std::span<const FundamentalPoint> filings, std::uint32_t width, Value value) {
    std::vector<FactorPoint> points;
    const std::size_t w = width;
    // A width of 0 has no window.
    if (w == 0) return points;
    for (const auto& g : by_filing_date(filings)) {
        const Sorted& s = g.filings;
        if (s.size() < w) continue;
        for (std::size_t e = w - 1; e < s.size(); ++e) {
            // The window is the w filings ending at e. Width 3 at e = 4 covers positions 2 to 4.
            if (auto v = value(std::span<const FundamentalPoint* const>(s.data() + (e + 1 - w), w)))
                points.push_back({s[e]->symbol, s[e]->filing_date, *v});
        }
    }
    return points;
}

}  // namespace

namespace utils::growth {

std::vector<FactorPoint> create_growth_factor(std::span<const FundamentalPoint> filings, std::string_view metric) {
    Figure figure = nullptr;
    if (metric == "revenue") figure = &FundamentalPointData::revenue;
    else if (metric == "eps") figure = &FundamentalPointData::eps;
    else if (metric == "cost_and_expenses" || metric == "costAndExpenses")
        figure = &FundamentalPointData::cost_and_expenses;
    std::vector<FactorPoint> points;
    // A metric name outside the accepted ones gives no points.
    if (figure == nullptr) return points;
    // One year of 365.25 days, plus or minus 30 days, in milliseconds; both bounds inclusive.
    constexpr double kMinGap = 28965600000.0;
    constexpr double kMaxGap = 34149600000.0;
    for (auto& g : frame::group_by_symbol(filings)) {
        // Sorted by period date, so each label's positions below run in date order.
        frame::sort_by_date(g.filings);
        const Sorted& s = g.filings;
        // Positions index into s, grouped by period text, such as all Q1 filings of the symbol.
        const auto labels =
            frame::group_positions(std::span<const FundamentalPoint* const>(s),
                                   [](const FundamentalPoint* f) -> const std::string& { return f->period; });
        for (const auto& label : labels) {
            for (std::size_t k = 1; k < label.size(); ++k) {
                const FundamentalPoint& previous = *s[label[k - 1]];
                const FundamentalPoint& current = *s[label[k]];
                const double gap = current.date - previous.date;
                // Only neighbours with the same label compare, and only when their gap lies within
                // the bounds. A skipped pair is not bridged to an older filing.
                if (!(gap >= kMinGap && gap <= kMaxGap)) continue;
                const auto& a = previous.data.*figure;
                const auto& b = current.data.*figure;
                // A zero base withholds the point. A change of sign still yields a value, by
                // change.
                if (!a || !b || *a == 0.0) continue;
                // The point carries the newer filing's filing date, although pairing used `date`.
                points.push_back({current.symbol, current.filing_date, change(*b, *a)});
            }
        }
    }
    return points;
}

}  // namespace utils::growth

namespace growth {

// Uses the same engine and rule as rules::growth_eps; the by-value vector converts to the span.
std::vector<FactorPoint> eps_growth_qo_q(std::vector<FundamentalPoint> filings) { return sequential(filings, eps_of); }

namespace rules {

std::vector<FactorPoint> growth_eps(std::span<const FundamentalPoint> filings) { return sequential(filings, eps_of); }

std::vector<FactorPoint> free_cash_flow_growth(std::span<const FundamentalPoint> filings) {
    return sequential(filings, free_cash_flow_of);
}

std::vector<FactorPoint> eps_growth_10_year(std::span<const FundamentalPoint> filings) {
    return whole_history(filings, &FundamentalPointData::eps);
}

std::vector<FactorPoint> share_count_growth(std::span<const FundamentalPoint> filings) {
    return whole_history(filings, &FundamentalPointData::shares_outstanding);
}

std::vector<FactorPoint> five_y_revenue_growth_per_share(std::span<const FundamentalPoint> filings) {
    return lagged(
        filings, 5, [](const FundamentalPointData& cur, const FundamentalPointData& base) -> std::optional<double> {
            if (!cur.revenue || !cur.shares_outstanding || !base.revenue || !base.shares_outstanding) return {};
            if (!(*base.revenue > 0) || !(*cur.shares_outstanding > 0) || !(*base.shares_outstanding > 0)) return {};
            // Revenue per share now is divided by revenue per share five filings back. A ratio of
            // 2 gives 2^0.2 - 1 ≈ 0.149.
            const double ratio = (*cur.revenue / *cur.shares_outstanding) / (*base.revenue / *base.shares_outstanding);
            return std::pow(ratio, 0.2) - 1.0;
        });
}

std::vector<FactorPoint> eps_growth_cagr(std::span<const FundamentalPoint> filings, std::uint32_t lag) {
    // With lag 0 the exponent is infinite and each filing is compared with itself, which gives 0
    // when its eps is positive.
    return lagged(filings, lag, compound(&FundamentalPointData::eps, 1.0 / lag));
}

std::vector<FactorPoint> revenue_growth_cagr(std::span<const FundamentalPoint> filings, std::uint32_t lag) {
    return lagged(filings, lag, compound(&FundamentalPointData::revenue, 1.0 / lag));
}

std::vector<FactorPoint> eps_avg(std::span<const FundamentalPoint> filings, std::uint32_t width) {
    // Each window is summed afresh, oldest filing first.
    return windows(filings, width, [](std::span<const FundamentalPoint* const> window) -> std::optional<double> {
        double sum = 0.0;
        std::size_t count = 0;
        for (const FundamentalPoint* f : window) {
            if (f->data.eps) {
                sum += *f->data.eps;
                ++count;
            }
        }
        // A window with no eps withholds the point. Present values are averaged over their own
        // count, not the width.
        if (count == 0) return {};
        return sum / static_cast<double>(count);
    });
}

std::vector<FactorPoint> eps_positive_count(std::span<const FundamentalPoint> filings, std::uint32_t width) {
    return windows(filings, width, [](std::span<const FundamentalPoint* const> window) -> std::optional<double> {
        std::size_t count = 0;
        for (const FundamentalPoint* f : window)
            if (f->data.eps && *f->data.eps > 0) ++count;
        // Every full window yields a value, 0 included.
        return static_cast<double>(count);
    });
}

}  // namespace rules
}  // namespace growth
}  // namespace factors_core
