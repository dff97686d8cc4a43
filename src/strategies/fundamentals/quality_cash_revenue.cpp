// Quality screens on cash-flow quality, revenue efficiency and research spending.
#include <cmath>

#include "strategies/fundamentals/quality.h"
#include "strategies/fundamentals/quality_rules.h"

namespace strategies_core::fundamentals::quality {

// ---- cash-flow quality (figures read with the signs they are filed with) ----

Scores capex_discipline_strategy(std::span<const FundamentalPoint> points,
                                 const std::optional<CapexDisciplineConfig>& config) {
    using C = CapexDisciplineConfig;
    const double intensity_max = setting(config, &C::maxCapexToRevenue, 0.1);
    const double efficiency_min = setting(config, &C::capexEfficiencyThreshold, 1.5);
    // Three tests of one point each; with the default minCriteriaMet of 2, any two of them make
    // the filing score 1. count_each returns one 0 or 1 per filing, in input order, and an empty
    // span gives an empty result.
    return count_each(points, setting(config, &C::minCriteriaMet, 2u), [&](const FundamentalPointData& d) {
        Criteria c;
        // Capital expenditure over revenue must be below the limit: capex 5 on revenue 100 gives
        // 0.05, under the default 0.1, and passes. An absent figure, or a revenue that fails the
        // guard, fails the test.
        c.add(below(ratio(d.capital_expenditure, d.revenue, positive), intensity_max));
        // Net income over capital expenditure must be strictly above the threshold: net income 30
        // on capex 20 gives exactly 1.5, which fails at the default.
        c.add(above(ratio(d.net_income, d.capital_expenditure, positive), efficiency_min));
        // Both figures must be present. Operating cash flow 80 against capex 30 passes. The
        // comparison uses the filed signs with no absolute value.
        c.add(d.capital_expenditure && d.operating_cash_flow && *d.operating_cash_flow > *d.capital_expenditure);
        return c.points;
    });
}

Scores earnings_quality_analysis_strategy(std::span<const FundamentalPoint> points,
                                          const std::optional<EarningsQualityConfig>& config) {
    using C = EarningsQualityConfig;
    const double accrual_max = setting(config, &C::sloanMaxRatio, 0.1);
    const double coverage_min = setting(config, &C::cashFlowCoverage, 1.2);
    return count_each(points, setting(config, &C::minCriteriaMet, 2u), [&](const FundamentalPointData& d) {
        // The gap is absolute, so earnings below cash flow count as accruals just as earnings
        // above it do: net income 50 with cash flow 40, or 40 with 50, both give 10.
        const Figure accruals = d.net_income && d.operating_cash_flow
                                    ? Figure(std::fabs(*d.net_income - *d.operating_cash_flow))
                                    : std::nullopt;
        Criteria c;
        // Accruals over total assets must be under accrual_max: 10 over 200 gives 0.05 and passes
        // the default 0.1.
        c.add(below(ratio(accruals, d.total_assets, positive), accrual_max));
        // Cash flow over net income must exceed coverage_min strictly: 60 over 50 gives exactly
        // 1.2 and fails at the default.
        c.add(above(ratio(d.operating_cash_flow, d.net_income, positive), coverage_min));
        // Net income and EPS must both be present and above zero to earn this point.
        c.add(above(d.net_income, 0.0) && above(d.eps, 0.0));
        return c.points;
    });
}

Scores operating_cashflow_analysis_strategy(std::span<const FundamentalPoint> points,
                                            const std::optional<OcfAnalysisConfig>& config) {
    // growthPeriods is read and type-checked only.
    const double margin_min = setting(config, &OcfAnalysisConfig::ocfMarginThreshold, 0.1);
    // Possible totals are 0, 1, 2 and 3 points. With the default minCriteriaMet of 2, positive
    // cash flow alone passes the filing, while the margin test alone does not.
    return count_each(points, setting(config, &OcfAnalysisConfig::minCriteriaMet, 2u),
                      [&](const FundamentalPointData& d) {
                          Criteria c;
                          // Operating cash flow over revenue must be above margin_min: 15 over 100
                          // gives 0.15, past the default 0.1.
                          c.add(above(ratio(d.operating_cash_flow, d.revenue, positive), margin_min));
                          c.add(above(d.operating_cash_flow, 0.0), 2);  // positive cash flow is worth two points
                          return c.points;
                      });
}

Scores eps_vs_fcf_divergence_strategy(std::span<const FundamentalPoint> points,
                                      const std::optional<EpsVsFcfDivergenceConfig>& config) {
    using C = EpsVsFcfDivergenceConfig;
    const double divergence_max = setting(config, &C::maxDivergence, 0.2);
    const double fcf_min = setting(config, &C::fcfThreshold, 0.0);
    return count_each(points, setting(config, &C::minCriteriaMet, 2u), [&](const FundamentalPointData& d) {
        // Free cash flow is operating cash flow minus capital expenditure as filed, divided by
        // shares outstanding under the nonzero guard: (120 - 20) / 50 gives 2.0 per share.
        const Figure fcfps = ratio(free_cash_flow(d), d.shares_outstanding, nonzero);
        Criteria c;
        // Returning here comes before any add, so none of the three points is counted for this
        // filing.
        if (!fcfps) return c.points;  // every test needs free cash flow per share
        const Figure gap = d.eps ? Figure(std::fabs(*d.eps - *fcfps)) : std::nullopt;
        // The gap is taken relative to EPS: EPS 2.0 and free cash flow per share 2.3 give a gap of
        // 0.3, which is 0.15 of EPS and under the default 0.2. An absent EPS leaves the gap absent
        // and fails this test.
        c.add(below(ratio(gap, d.eps, positive), divergence_max));
        // The test is strictly above fcf_min, so at the default 0 a free cash flow per share of
        // exactly 0 fails.
        c.add(*fcfps > fcf_min);
        // EPS must be present. In the example above, 2.3 is above 2.0 and passes, so the filing
        // gets all three points.
        c.add(d.eps && *fcfps > *d.eps);
        return c.points;
    });
}

// ---- revenue efficiency and research ----

Scores operating_leverage_trend_strategy(std::span<const FundamentalPoint> points,
                                         const std::optional<OperatingLeverageConfig>& config) {
    // improvingPeriods is read and type-checked only. minOperatingLeverage bounds costs and
    // expenses over revenue from below.
    const double cost_ratio_min = setting(config, &OperatingLeverageConfig::minOperatingLeverage, 1.5);
    return count_each(points, setting(config, &OperatingLeverageConfig::minCriteriaMet, 2u),
                      [&](const FundamentalPointData& d) {
                          Criteria c;
                          // This is the operating margin with revenue through the positive guard.
                          // The next test checks the sign of operating income without using
                          // revenue at all.
                          c.add(above(ratio(d.operating_income, d.revenue, positive), 0.0));
                          c.add(above(d.operating_income, 0.0));
                          // Costs and expenses of 160 on revenue 100 give 1.6, above the default
                          // 1.5, so the test passes.
                          c.add(above(ratio(d.cost_and_expenses, d.revenue, positive), cost_ratio_min));
                          return c.points;
                      });
}

Scores revenue_assets_efficiency_strategy(std::span<const FundamentalPoint> points,
                                          const std::optional<RevenueAssetsEfficiencyConfig>& config) {
    // improvingPeriods is read and type-checked only.
    const double turnover_min = setting(config, &RevenueAssetsEfficiencyConfig::revenueToAssetsThreshold, 0.5);
    return count_each(points, setting(config, &RevenueAssetsEfficiencyConfig::minCriteriaMet, 2u),
                      [&](const FundamentalPointData& d) {
                          Criteria c;
                          // Turnover is computed from revenue and total assets: revenue 60 on
                          // assets 100 gives 0.6, which passes the default 0.5.
                          c.add(above(ratio(d.revenue, d.total_assets, positive), turnover_min));
                          c.add(above(d.revenue, 0.0));
                          // The filed asset_turnover is tested against a fixed 1.0 that no setting
                          // changes. A filing can pass the computed turnover test at 0.6 and still
                          // fail this one.
                          c.add(above(d.asset_turnover, 1.0));
                          return c.points;
                      });
}

Scores revenue_diversification_proxy_strategy(std::span<const FundamentalPoint> points,
                                              const std::optional<RevenueDiversificationConfig>& config) {
    // A filing carries no customer count or revenue concentration: minCustomerCount bounds
    // total assets and maxRevenueConcentration bounds market capitalisation, both from below.
    const double assets_min = setting(config, &RevenueDiversificationConfig::minCustomerCount, 1000.0);
    const double market_cap_min = setting(config, &RevenueDiversificationConfig::maxRevenueConcentration, 0.3);
    // Both limits are strict: total assets of 5000 clear the default 1000. Positive revenue plus
    // either size test reaches the default of 2.
    return count_each(points, setting(config, &RevenueDiversificationConfig::minCriteriaMet, 2u),
                      [&](const FundamentalPointData& d) {
                          Criteria c;
                          c.add(above(d.revenue, 0.0));
                          c.add(above(d.total_assets, assets_min));
                          c.add(above(d.market_cap, market_cap_min));
                          return c.points;
                      });
}

Scores revenue_per_employee_strategy(std::span<const FundamentalPoint> points,
                                     const std::optional<RevenuePerEmployeeConfig>& config) {
    // A filing carries no employee count: revenuePerEmployeeThreshold bounds revenue itself.
    // improvingPeriods is read and type-checked only.
    const double revenue_min = setting(config, &RevenuePerEmployeeConfig::revenuePerEmployeeThreshold, 200000.0);
    // The three tests are independent, so positive operating income and positive net income
    // together reach the default of 2 whatever the revenue.
    return count_each(points, setting(config, &RevenuePerEmployeeConfig::minCriteriaMet, 2u),
                      [&](const FundamentalPointData& d) {
                          Criteria c;
                          // The test is strictly above the threshold, so revenue of exactly 200000
                          // fails at the default.
                          c.add(above(d.revenue, revenue_min));
                          c.add(above(d.operating_income, 0.0));
                          c.add(above(d.net_income, 0.0));
                          return c.points;
                      });
}

Scores rnd_intensity_tracker_strategy(std::span<const FundamentalPoint> points,
                                      const std::optional<RndIntensityConfig>& config) {
    const double band_low = setting(config, &RndIntensityConfig::minRndIntensity, 0.05);
    const double band_high = setting(config, &RndIntensityConfig::maxRndIntensity, 0.2);
    return count_each(points, setting(config, &RndIntensityConfig::minCriteriaMet, 2u),
                      [&](const FundamentalPointData& d) {
                          // R&D over revenue uses the nonzero guard: 10 over 100 gives 0.1, inside
                          // the default band of 0.05 to 0.2.
                          const Figure intensity = ratio(d.research_and_development_expenses, d.revenue, nonzero);
                          Criteria c;
                          // Both bounds inclusive; a band with low above high never holds.
                          c.add(intensity && band_low <= *intensity && *intensity <= band_high);
                          c.add(above(d.research_and_development_expenses, 0.0));
                          // Absent figures count as 0 here.
                          c.add(d.operating_income.value_or(0.0) > d.research_and_development_expenses.value_or(0.0));
                          // For the last test: with operating income absent and R&D 10, it
                          // compares 0 with 10 and fails. With both absent, 0 > 0 fails. With
                          // operating income 5 and R&D absent, it passes.
                          return c.points;
                      });
}

// ---- records ----

json::Json capex_discipline_strategy_metadata() {
    // metadata_record receives the hyphenated id, the display name and a description. The id is
    // written out here and is not derived from the function name.
    return metadata_record("capex-discipline", "CapEx Discipline", "Capital allocation efficiency");
}
json::Json capex_discipline_strategy_defaults() {
    // Keys are in alphabetical order. Each value equals the fallback that
    // capex_discipline_strategy passes to setting, but the two are written separately, so changing
    // one does not change the other.
    return defaults_record({{"capexEfficiencyThreshold", json::Json(1.5)},
                            {"maxCapexToRevenue", json::Json(0.1)},
                            {"minCriteriaMet", json::Json(2)}});
}
json::Json earnings_quality_analysis_strategy_metadata() {
    return metadata_record("earnings-quality-analysis", "Earnings Quality Analysis",
                           "Sloan Ratio, Cash Flow Coverage, Earnings Persistence");
}
json::Json earnings_quality_analysis_strategy_defaults() {
    return defaults_record(
        {{"cashFlowCoverage", json::Json(1.2)}, {"minCriteriaMet", json::Json(2)}, {"sloanMaxRatio", json::Json(0.1)}});
}
json::Json operating_cashflow_analysis_strategy_metadata() {
    return metadata_record("operating-cashflow-analysis", "Operating Cashflow Analysis",
                           "OCF margin, growth, positivity");
}
json::Json operating_cashflow_analysis_strategy_defaults() {
    // Changing growthPeriods here changes the published defaults but no score.
    return defaults_record(
        {{"growthPeriods", json::Json(4)}, {"minCriteriaMet", json::Json(2)}, {"ocfMarginThreshold", json::Json(0.1)}});
}
json::Json eps_vs_fcf_divergence_strategy_metadata() {
    return metadata_record("eps-vs-fcf-divergence", "EPS vs. FCF Per-Share Divergence",
                           "Earnings quality via EPS/FCF alignment");
}
json::Json eps_vs_fcf_divergence_strategy_defaults() {
    return defaults_record(
        {{"fcfThreshold", json::Json(0)}, {"maxDivergence", json::Json(0.2)}, {"minCriteriaMet", json::Json(2)}});
}
json::Json operating_leverage_trend_strategy_metadata() {
    return metadata_record("operating-leverage-trend", "Operating Leverage Trend", "Operating leverage level");
}
json::Json operating_leverage_trend_strategy_defaults() {
    return defaults_record({{"improvingPeriods", json::Json(4)},
                            {"minCriteriaMet", json::Json(2)},
                            {"minOperatingLeverage", json::Json(1.5)}});
}
json::Json revenue_assets_efficiency_strategy_metadata() {
    return metadata_record("revenue-assets-efficiency", "Revenue-to-Assets Efficiency", "Asset utilization efficiency");
}
json::Json revenue_assets_efficiency_strategy_defaults() {
    return defaults_record({{"improvingPeriods", json::Json(4)},
                            {"minCriteriaMet", json::Json(2)},
                            {"revenueToAssetsThreshold", json::Json(0.5)}});
}
json::Json revenue_diversification_proxy_strategy_metadata() {
    return metadata_record("revenue-diversification-proxy", "Revenue Diversification Proxy",
                           "Revenue concentration and diversification");
}
json::Json revenue_diversification_proxy_strategy_defaults() {
    return defaults_record({{"maxRevenueConcentration", json::Json(0.3)},
                            {"minCriteriaMet", json::Json(2)},
                            {"minCustomerCount", json::Json(1000)}});
}
json::Json revenue_per_employee_strategy_metadata() {
    return metadata_record("revenue-per-employee", "Revenue per Employee Productivity", "Workforce productivity");
}
json::Json revenue_per_employee_strategy_defaults() {
    return defaults_record({{"improvingPeriods", json::Json(4)},
                            {"minCriteriaMet", json::Json(2)},
                            {"revenuePerEmployeeThreshold", json::Json(200000)}});
}
json::Json rnd_intensity_tracker_strategy_metadata() {
    return metadata_record("rnd-intensity-tracker", "R&D Intensity Tracker", "Innovation investment analysis");
}
json::Json rnd_intensity_tracker_strategy_defaults() {
    return defaults_record({{"maxRndIntensity", json::Json(0.2)},
                            {"minCriteriaMet", json::Json(2)},
                            {"minRndIntensity", json::Json(0.05)}});
}

}  // namespace strategies_core::fundamentals::quality
