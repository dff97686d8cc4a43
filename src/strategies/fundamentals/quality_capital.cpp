// Quality screens on returns and capital: the factor ROE screen, the two investor checklists,
// returns on capital, cash conversion and working capital.
#include <cstddef>

#include "strategies/fundamentals/quality.h"
#include "strategies/fundamentals/quality_rules.h"

namespace strategies_core::fundamentals::quality {

// Produces one score per factor, in the same order, so an empty span gives empty Scores.
Scores quality_strategy(std::span<const FactorPoint> factors, const std::optional<QualityConfig>& config) {
    const double threshold = setting(config, &QualityConfig::roeThreshold, 0.15);
    Scores out(factors.size(), 0);
    for (std::size_t i = 0; i < factors.size(); ++i) out[i] = factors[i].value > threshold ? 1 : 0;
    return out;
}

// ---- checklists ----

std::uint32_t munger_points(const FundamentalPointData& d) {
    // An absent cash figure counts as 0, so net debt is then the whole of total debt.
    const double cash = d.cash_and_equivalents.value_or(0.0);
    Criteria c;
    c.add(above(roic(d), 0.2));
    c.add(above(operating_margin(d), 0.15));
    c.add(above(ratio(free_cash_flow(d), d.revenue, nonzero), 0.1));
    // Net debt is absent only when total debt is, and then the leverage test fails; debt 500 less
    // cash 100, over EBITDA 200, gives 2.0, which is under 3.
    const Figure net_debt = d.total_debt ? Figure(*d.total_debt - cash) : std::nullopt;
    c.add(below(ratio(net_debt, d.ebitda, nonzero), 3.0));
    // A loss gives a negative price-to-earnings ratio, which earns the point.
    c.add(below(ratio(d.market_cap, d.net_income, nonzero), 25.0));
    c.add(above(d.asset_turnover, 0.7));
    // A zero interest expense fails the coverage test instead of dividing; operating income 120
    // over interest 10 gives 12 and passes.
    c.add(above(ratio(d.operating_income, d.interest_expense, nonzero), 10.0));
    c.add(above(d.revenue, 0.0));
    return c.points;
}

std::uint32_t fisher_points(const FundamentalPointData& d) {
    Criteria c;
    c.add(above(ratio(d.research_and_development_expenses, d.revenue, nonzero), 0.03));
    c.add(above(d.revenue, 0.0));
    // An absent cost of revenue counts as 0, so the gross margin is then exactly 1.
    const Figure gross = d.revenue ? Figure(*d.revenue - d.cost_of_revenue.value_or(0.0)) : std::nullopt;
    c.add(above(ratio(gross, d.revenue, nonzero), 0.3));
    // The positive guard fails this test when working capital is zero or negative; revenue 1000
    // over working capital 200 gives 5 and passes 4.
    c.add(above(ratio(d.revenue, working_capital(d), positive), 4.0));
    c.add(above(ratio(d.net_income, d.total_assets, nonzero), 0.08));
    // With a positive share count this passes exactly when free cash flow is positive; a zero
    // share count fails it.
    c.add(above(ratio(free_cash_flow(d), d.shares_outstanding, nonzero), 0.0));
    c.add(above(d.asset_turnover, 0.5));
    c.add(above(operating_margin(d), 0.0));
    return c.points;
}

Scores charlie_munger_strategy(std::span<const FundamentalPoint> points,
                               const std::optional<QualityChecklistConfig>& config) {
    // count_each is given the counter itself, so the strategy and a direct call to munger_points
    // count the same eight tests.
    return count_each(points, setting(config, &QualityChecklistConfig::minCriteriaMet, 7u), munger_points);
}
Scores philip_fisher_strategy(std::span<const FundamentalPoint> points,
                              const std::optional<QualityChecklistConfig>& config) {
    return count_each(points, setting(config, &QualityChecklistConfig::minCriteriaMet, 7u), fisher_points);
}

// ---- returns on capital ----

Scores dupont_roe_strategy(std::span<const FundamentalPoint> points, const std::optional<DupontRoeConfig>& config) {
    using C = DupontRoeConfig;
    const double min_roe = setting(config, &C::minRoe, 0.15);
    const double min_margin = setting(config, &C::minNetMargin, 0.05);
    const double min_turnover = setting(config, &C::minAssetTurnover, 0.7);
    const double max_multiplier = setting(config, &C::maxEquityMultiplier, 3.0);
    // The thresholds are read from the config once, before the per-filing lambda, which captures
    // them by reference.
    return count_each(points, setting(config, &C::minCriteriaMet, 3u), [&](const FundamentalPointData& d) {
        Criteria c;
        c.add(above(return_on_equity(d), min_roe));
        c.add(above(net_margin(d), min_margin));
        c.add(above(d.asset_turnover, min_turnover));
        const Figure leverage = ratio(d.total_liabilities, d.shareholders_equity, nonzero);
        // 1 plus liabilities over equity equals assets over equity when assets equal liabilities
        // plus equity; liabilities 150 and equity 100 give 2.5, under the default 3, and an absent
        // ratio fails.
        c.add(leverage && 1.0 + *leverage < max_multiplier);
        return c.points;
    });
}

Scores return_on_capital_strategy(std::span<const FundamentalPoint> points,
                                  const std::optional<ReturnOnCapitalConfig>& config) {
    using C = ReturnOnCapitalConfig;
    const double roe_min = setting(config, &C::roeThreshold, 0.15);
    const double roa_min = setting(config, &C::roaThreshold, 0.05);
    const double roic_min = setting(config, &C::roicThreshold, 0.1);
    return count_each(points, setting(config, &C::minCriteriaMet, 2u), [&](const FundamentalPointData& d) {
        Criteria c;
        c.add(above(return_on_equity(d), roe_min));
        // Return on assets is worked out here from net income and total assets, not read from a
        // field; zero total assets fail the test.
        c.add(above(ratio(d.net_income, d.total_assets, nonzero), roa_min));
        c.add(above(roic(d), roic_min));
        return c.points;
    });
}

Scores roic_durability_sweep_strategy(std::span<const FundamentalPoint> points,
                                      const std::optional<RoicDurabilityConfig>& config) {
    // volatilityThreshold and trendThreshold are read and type-checked only.
    using C = RoicDurabilityConfig;
    const double roic_min = setting(config, &C::minRoicThreshold, 0.08);
    return count_each(points, setting(config, &C::minCriteriaMet, 3u), [&](const FundamentalPointData& d) {
        Criteria c;
        // Only the ROIC test has a configurable threshold; the other three need a figure above 0.
        c.add(above(roic(d), roic_min));
        c.add(above(return_on_equity(d), 0.0));
        c.add(above(d.net_income, 0.0));
        c.add(above(d.operating_income, 0.0));
        return c.points;
    });
}

// ---- cash conversion and working capital ----

namespace {
// Used by both cash conversion screens; absent when either figure is absent or revenue is zero.
Figure cash_conversion(const FundamentalPointData& d) { return ratio(d.operating_cash_flow, d.revenue, nonzero); }
}  // namespace

Scores cash_conversion_cycle_analysis_strategy(std::span<const FundamentalPoint> points,
                                               const std::optional<CccAnalysisConfig>& config) {
    // improvingPeriods is read and type-checked only.
    const double ceiling = setting(config, &CccAnalysisConfig::cccThreshold, 30.0);
    return count_each(points, setting(config, &CccAnalysisConfig::minCriteriaMet, 2u),
                      [&](const FundamentalPointData& d) {
                          Criteria c;
                          // With the default ceiling of 30, operating cash flow 50 on revenue 400
                          // gives 0.125 and passes.
                          c.add(below(cash_conversion(d), ceiling));
                          c.add(above(d.operating_cash_flow, 0.0));
                          // Uses the reported asset_turnover field with a fixed bar of 6.
                          c.add(above(d.asset_turnover, 6.0));
                          return c.points;
                      });
}

Scores cash_conversion_cycle_check_strategy(std::span<const FundamentalPoint> points,
                                            const std::optional<CccCheckConfig>& config) {
    const std::uint32_t min_met = setting(config, &CccCheckConfig::minCriteriaMet, 2u);
    const double ceiling = setting(config, &CccCheckConfig::maxCashConversionCycle, 60.0);
    const double min_fall = setting(config, &CccCheckConfig::minImprovement, 5.0);
    Scores out(points.size(), 0);
    Figure previous;  // ratio of the list item just before, whatever its symbol
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Figure r = cash_conversion(points[i].data);
        Criteria c;
        c.add(below(r, ceiling));
        c.add(above(r, 0.0));
        // Added only from the second item on, so the first item earns at most two points. It fails
        // when this ratio or the previous one is absent, and a fall from 0.30 to 0.20 is only
        // 0.10, short of the default 5.0.
        if (i > 0) c.add(r && previous && *previous - *r > min_fall);
        out[i] = c.passes(min_met) ? 1 : 0;
        // Stored even when absent, so the item after a filing with no ratio fails the fall test.
        previous = r;
    }
    return out;
}

Scores working_capital_efficiency_strategy(std::span<const FundamentalPoint> points,
                                           const std::optional<WorkingCapitalEfficiencyConfig>& config) {
    using C = WorkingCapitalEfficiencyConfig;
    const double ratio_min = setting(config, &C::currentRatioThreshold, 1.5);
    const double capital_min = setting(config, &C::workingCapitalThreshold, 0.0);
    const double turnover_min = setting(config, &C::turnoverThreshold, 2.0);
    return count_each(points, setting(config, &C::minCriteriaMet, 2u), [&](const FundamentalPointData& d) {
        // Computed once and shared by the level test and the turnover test.
        const Figure wc = working_capital(d);
        Criteria c;
        c.add(above(ratio(d.current_assets, d.current_liabilities, nonzero), ratio_min));
        c.add(above(wc, capital_min));
        // The turnover needs a positive working capital whatever workingCapitalThreshold says.
        c.add(above(ratio(d.revenue, wc, positive), turnover_min));
        return c.points;
    });
}

// ---- records ----

json::Json quality_strategy_metadata() {
    // Each metadata record is given an id, a display name and a description, in that order.
    return metadata_record("quality-investing", "Quality Investing Fundamental",
                           "Quality investing strategy focusing on high ROE");
}
json::Json quality_strategy_defaults() {
    // Every defaults record lists its keys in alphabetical order and also lists keys the screen
    // does not read, such as periods here.
    return defaults_record({{"periods", json::Json(4)}, {"roeThreshold", json::Json(0.15)}});
}
json::Json charlie_munger_strategy_metadata() {
    return metadata_record("charlie-munger-quality", "Charlie Munger Quality at Fair Price", "8-criteria checklist");
}
// One record of equal content for both checklists.
json::Json charlie_munger_strategy_defaults() { return defaults_record({{"minCriteriaMet", json::Json(7)}}); }
json::Json philip_fisher_strategy_metadata() {
    return metadata_record("philip-fisher-growth", "Philip Fisher Growth", "8-criteria growth checklist");
}
// Returns the Munger record, so changing its default changes the published Fisher default too.
json::Json philip_fisher_strategy_defaults() { return charlie_munger_strategy_defaults(); }
json::Json dupont_roe_strategy_metadata() {
    return metadata_record("dupont-roe-analysis", "DuPont ROE Analysis",
                           "ROE breakdown: profitability, efficiency, leverage");
}
json::Json dupont_roe_strategy_defaults() {
    // Whole numbers are written as integer literals here, such as 3 against the 3.0 the screen
    // passes to setting.
    return defaults_record({{"maxEquityMultiplier", json::Json(3)},
                            {"minAssetTurnover", json::Json(0.7)},
                            {"minCriteriaMet", json::Json(3)},
                            {"minNetMargin", json::Json(0.05)},
                            {"minRoe", json::Json(0.15)}});
}
json::Json return_on_capital_strategy_metadata() {
    return metadata_record("return-on-capital-metrics", "Return on Capital Metrics", "ROE, ROA, ROIC threshold");
}
json::Json return_on_capital_strategy_defaults() {
    return defaults_record({{"minCriteriaMet", json::Json(2)},
                            {"roaThreshold", json::Json(0.05)},
                            {"roeThreshold", json::Json(0.15)},
                            {"roicThreshold", json::Json(0.1)}});
}
json::Json roic_durability_sweep_strategy_metadata() {
    // The only metadata call in this file that passes two further strings after the description.
    return metadata_record("roic-durability-sweep", "ROIC Durability Sweep", "ROIC consistency and trend", "1m", "1y");
}
json::Json roic_durability_sweep_strategy_defaults() {
    // trendThreshold and volatilityThreshold are published although roic_durability_sweep_strategy
    // never reads them.
    return defaults_record({{"minCriteriaMet", json::Json(3)},
                            {"minRoicThreshold", json::Json(0.08)},
                            {"trendThreshold", json::Json(0.01)},
                            {"volatilityThreshold", json::Json(0.02)}});
}
json::Json cash_conversion_cycle_analysis_strategy_metadata() {
    return metadata_record("cash-conversion-cycle-analysis", "Cash Conversion Cycle Analysis",
                           "CCC threshold, receivables efficiency");
}
json::Json cash_conversion_cycle_analysis_strategy_defaults() {
    // improvingPeriods is published as 4 although the screen never reads it.
    return defaults_record(
        {{"cccThreshold", json::Json(30)}, {"improvingPeriods", json::Json(4)}, {"minCriteriaMet", json::Json(2)}});
}
json::Json cash_conversion_cycle_check_strategy_metadata() {
    return metadata_record("cash-conversion-cycle-check", "Cash Conversion Cycle Check",
                           "CCC below threshold, improving, positive");
}
json::Json cash_conversion_cycle_check_strategy_defaults() {
    // Matches the 60, 2 and 5.0 that cash_conversion_cycle_check_strategy passes to setting.
    return defaults_record({{"maxCashConversionCycle", json::Json(60)},
                            {"minCriteriaMet", json::Json(2)},
                            {"minImprovement", json::Json(5)}});
}
json::Json working_capital_efficiency_strategy_metadata() {
    return metadata_record("working-capital-efficiency", "Working Capital Efficiency",
                           "Working capital management quality");
}
json::Json working_capital_efficiency_strategy_defaults() {
    // Matches the defaults that working_capital_efficiency_strategy passes to setting, with 2 and
    // 0 written as integers.
    return defaults_record({{"currentRatioThreshold", json::Json(1.5)},
                            {"minCriteriaMet", json::Json(2)},
                            {"turnoverThreshold", json::Json(2)},
                            {"workingCapitalThreshold", json::Json(0)}});
}

}  // namespace strategies_core::fundamentals::quality
