// Quality screens on margins: margin levels, and margin "changes" that compare levels of the one
// filing under the keys they were published with.
#include "strategies/fundamentals/quality.h"
#include "strategies/fundamentals/quality_rules.h"

namespace strategies_core::fundamentals::quality {

Scores operating_margin_strategy(std::span<const FundamentalPoint> points,
                                 const std::optional<MarginChecklistConfig>& config) {
    // increasingPeriods is read and type-checked only.
    const double margin_min = setting(config, &MarginChecklistConfig::marginThreshold, 0.15);
    // Four one-point tests with a default requirement of 3 means any single test may fail. For
    // example, a filing without operating cash flow still passes on the other three.
    return count_each(points, setting(config, &MarginChecklistConfig::minCriteriaMet, 3u),
                      [&](const FundamentalPointData& d) {
                          Criteria c;
                          // Operating income 20 on revenue 100 gives 0.2, above the default 0.15.
                          // The comparison is strict.
                          c.add(above(operating_margin(d), margin_min));
                          c.add(above(d.revenue, 0.0));
                          c.add(above(d.operating_income, 0.0));
                          c.add(above(d.operating_cash_flow, 0.0));
                          return c.points;
                      });
}

Scores ebitda_margin_strategy(std::span<const FundamentalPoint> points,
                              const std::optional<EbitdaMarginConfig>& config) {
    // increasingPeriods is read and type-checked only.
    const double margin_min = setting(config, &EbitdaMarginConfig::marginThreshold, 0.2);
    return count_each(points, setting(config, &EbitdaMarginConfig::minCriteriaMet, 3u),
                      [&](const FundamentalPointData& d) {
                          Criteria c;
                          // ebitda_margin falls back to operating income when EBITDA is absent.
                          // The next test needs a filed EBITDA, so a filing without one can earn
                          // the margin point but never the EBITDA sign point.
                          c.add(above(ebitda_margin(d), margin_min));
                          c.add(above(d.ebitda, 0.0));
                          // Free cash flow over revenue must exceed a fixed 0.1 that no setting
                          // changes: cash flow 50, capex 30 and revenue 100 give 0.2 and pass.
                          c.add(above(ratio(free_cash_flow(d), d.revenue, nonzero), 0.1));
                          // Capital expenditure is compared with the sign it is filed with.
                          c.add(d.ebitda && d.capital_expenditure && *d.ebitda > *d.capital_expenditure);
                          return c.points;
                      });
}

Scores gross_profit_analysis_strategy(std::span<const FundamentalPoint> points,
                                      const std::optional<GrossProfitConfig>& config) {
    // stabilityPeriod and variance are read and type-checked only.
    const double margin_min = setting(config, &GrossProfitConfig::marginThreshold, 0.2);
    return count_each(points, setting(config, &GrossProfitConfig::minCriteriaMet, 2u),
                      [&](const FundamentalPointData& d) {
                          // The margin comes from revenue and cost of revenue (absent cost: 0);
                          // the filed gross_profit enters only its own sign test.
                          const double cost = d.cost_of_revenue.value_or(0.0);
                          // Cost 70 on revenue 100 gives a gross figure of 30 and a margin of 0.3,
                          // above the default 0.2. An absent cost makes the margin 1.0, which
                          // passes any threshold below 1.
                          const Figure gross = d.revenue ? Figure(*d.revenue - cost) : std::nullopt;
                          Criteria c;
                          c.add(above(ratio(gross, d.revenue, nonzero), margin_min));
                          // Absent revenue counts as 0 here, so with cost also absent the test is
                          // 0 > 0 and fails.
                          c.add(d.revenue.value_or(0.0) > cost);
                          c.add(above(d.gross_profit, 0.0));
                          return c.points;
                      });
}

Scores five_year_margin_expansion_strategy(std::span<const FundamentalPoint> points,
                                           const std::optional<MarginExpansionConfig>& config) {
    // periods is read and type-checked only; no earlier filing is looked at.
    const double threshold = setting(config, &MarginExpansionConfig::marginExpansionThreshold, 0.05);
    // With the default threshold of 0.05, any margin above it also clears m > 0 and reaches the
    // default of 2 on its own. The operating income test therefore decides only for margins above
    // 0 up to and including 0.05.
    return count_each(points, setting(config, &MarginExpansionConfig::minCriteriaMet, 2u),
                      [&](const FundamentalPointData& d) {
                          // An undefined net margin counts as 0, so a negative threshold passes it.
                          const double m = net_margin(d).value_or(0.0);
                          Criteria c;
                          c.add(m > 0.0);
                          c.add(m > threshold);
                          c.add(above(d.operating_income, 0.0));
                          return c.points;
                      });
}

Scores expense_surprise_detector_strategy(std::span<const FundamentalPoint> points,
                                          const std::optional<ExpenseSurpriseConfig>& config) {
    // expenseBeatThreshold is read and type-checked only; both margins use marginExpansionThreshold.
    const double threshold = setting(config, &ExpenseSurpriseConfig::marginExpansionThreshold, 0.02);
    // Net income 3 and operating income 5 on revenue 100 give margins of 0.03 and 0.05, both above
    // the default 0.02.
    return count_each(points, setting(config, &ExpenseSurpriseConfig::minCriteriaMet, 2u),
                      [&](const FundamentalPointData& d) {
                          Criteria c;
                          c.add(above(operating_margin(d), threshold));
                          c.add(above(net_margin(d), threshold));
                          c.add(above(d.operating_cash_flow, 0.0));
                          return c.points;
                      });
}

Scores ebitda_growth_vs_competition_strategy(std::span<const FundamentalPoint> points,
                                             const std::optional<EbitdaGrowthVsCompetitionConfig>& config) {
    // growthPremium is the EBITDA-margin threshold of the one filing; period is read and
    // type-checked only.
    const double premium = setting(config, &EbitdaGrowthVsCompetitionConfig::growthPremium, 0.05);
    // As in the EBITDA margin screen, the margin test can use operating income when EBITDA is
    // absent, while the EBITDA sign test needs the filed figure.
    return count_each(points, setting(config, &EbitdaGrowthVsCompetitionConfig::minCriteriaMet, 2u),
                      [&](const FundamentalPointData& d) {
                          Criteria c;
                          c.add(above(d.ebitda, 0.0));
                          c.add(above(ebitda_margin(d), premium));
                          // Only the sign of the operating margin counts here; no setting gives it
                          // a level.
                          c.add(above(operating_margin(d), 0.0));
                          return c.points;
                      });
}

// ---- records ----

json::Json operating_margin_strategy_metadata() {
    // The published id is operating-margin-analysis, not the function's name, so lookups by id and
    // by name use different strings.
    return metadata_record("operating-margin-analysis", "Operating Margin Analysis",
                           "Operating margin quality and trend");
}
json::Json operating_margin_strategy_defaults() {
    // Keys are in alphabetical order, and each value equals the matching fallback in
    // operating_margin_strategy, including the 3 that fits its four tests.
    return defaults_record({{"increasingPeriods", json::Json(4)},
                            {"marginThreshold", json::Json(0.15)},
                            {"minCriteriaMet", json::Json(3)}});
}
json::Json ebitda_margin_strategy_metadata() {
    return metadata_record("ebitda-margin-analysis", "EBITDA Margin Analysis", "EBITDA margin quality");
}
json::Json ebitda_margin_strategy_defaults() {
    return defaults_record({{"increasingPeriods", json::Json(4)},
                            {"marginThreshold", json::Json(0.2)},
                            {"minCriteriaMet", json::Json(3)}});
}
json::Json gross_profit_analysis_strategy_metadata() {
    return metadata_record("gross-profit-analysis", "Gross Profit Analysis", "Gross margin threshold and stability");
}
json::Json gross_profit_analysis_strategy_defaults() {
    return defaults_record({{"marginThreshold", json::Json(0.2)},
                            {"minCriteriaMet", json::Json(2)},
                            {"stabilityPeriod", json::Json(4)},
                            {"variance", json::Json(0.05)}});
}
json::Json five_year_margin_expansion_strategy_metadata() {
    return metadata_record("five-year-margin-expansion", "Five-Year Margin Expansion",
                           "Net margin expansion over 5 years");
}
json::Json five_year_margin_expansion_strategy_defaults() {
    // periods 20 is published but reaches no score.
    return defaults_record({{"marginExpansionThreshold", json::Json(0.05)},
                            {"minCriteriaMet", json::Json(2)},
                            {"periods", json::Json(20)}});
}
json::Json expense_surprise_detector_strategy_metadata() {
    // This is the only record in this file that passes two further arguments to metadata_record.
    return metadata_record("expense-surprise-detector", "Expense Surprise Detector", "Expense beat expectations", "1m",
                           "3m");
}
json::Json expense_surprise_detector_strategy_defaults() {
    return defaults_record({{"expenseBeatThreshold", json::Json(0.05)},
                            {"marginExpansionThreshold", json::Json(0.02)},
                            {"minCriteriaMet", json::Json(2)}});
}
json::Json ebitda_growth_vs_competition_strategy_metadata() {
    return metadata_record("ebitda-growth-vs-competition", "EBITDA Growth vs. Competitors",
                           "EBITDA growth exceeds peers");
}
json::Json ebitda_growth_vs_competition_strategy_defaults() {
    return defaults_record(
        {{"growthPremium", json::Json(0.05)}, {"minCriteriaMet", json::Json(2)}, {"period", json::Json(5)}});
}

}  // namespace strategies_core::fundamentals::quality
