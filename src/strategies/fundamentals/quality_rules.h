#pragma once
// Shared pieces of the quality screens: reading a setting with its default, the per-filing
// criteria count, and the measures several screens use. Each measure is absent when a figure it
// needs is absent or its divisor fails the guard, so a test on it fails without dividing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "strategies/fundamentals/frame.h"

namespace strategies_core::fundamentals::quality {

// The configured value of a field, or its default when there is no configuration or the field
// is absent.
template <class Config, class T>
T setting(const std::optional<Config>& config, std::optional<T> Config::* field, T fallback) {
    return config ? ((*config).*field).value_or(fallback) : fallback;
}

// 1 for every filing whose points (from `points_of`) reach min_met, else 0.
template <class PointsOf>
Scores count_each(std::span<const FundamentalPoint> points, std::uint32_t min_met, PointsOf points_of) {
    Scores out(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) out[i] = points_of(points[i].data) >= min_met ? 1 : 0;
    return out;
}

inline bool above(const Figure& f, double limit) {
    return holds(f, [&](double v) { return v > limit; });
}
inline bool below(const Figure& f, double limit) {
    return holds(f, [&](double v) { return v < limit; });
}
inline bool any_value(double) { return true; }

// (total_assets - cash_and_equivalents) - current_liabilities, an absent cash counting as 0.
inline Figure invested_capital(const FundamentalPointData& d) {
    if (!d.total_assets || !d.current_liabilities) return std::nullopt;
    return (*d.total_assets - d.cash_and_equivalents.value_or(0.0)) - *d.current_liabilities;
}
inline Figure roic(const FundamentalPointData& d) { return ratio(d.operating_income, invested_capital(d), nonzero); }
inline Figure return_on_equity(const FundamentalPointData& d) {
    return ratio(d.net_income, d.shareholders_equity, nonzero);
}
inline Figure net_margin(const FundamentalPointData& d) { return ratio(d.net_income, d.revenue, nonzero); }
inline Figure operating_margin(const FundamentalPointData& d) { return ratio(d.operating_income, d.revenue, nonzero); }
// EBITDA, or operating income where EBITDA is absent, over revenue.
inline Figure ebitda_margin(const FundamentalPointData& d) {
    return ratio(d.ebitda ? d.ebitda : d.operating_income, d.revenue, nonzero);
}
// operating_cash_flow - capital_expenditure, both required.
inline Figure free_cash_flow(const FundamentalPointData& d) {
    if (!d.operating_cash_flow || !d.capital_expenditure) return std::nullopt;
    return *d.operating_cash_flow - *d.capital_expenditure;
}
inline Figure working_capital(const FundamentalPointData& d) {
    if (!d.current_assets || !d.current_liabilities) return std::nullopt;
    return *d.current_assets - *d.current_liabilities;
}

}  // namespace strategies_core::fundamentals::quality
