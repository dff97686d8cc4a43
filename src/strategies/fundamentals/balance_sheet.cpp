/*
 * Scores each fundamental filing under six balance-sheet screens. Each screen resolves its
 * thresholds from the config or fixed fallbacks. It then hands score_each a lambda that builds
 * weighted Criteria for one filing, and score_each compares the points with minCriteriaMet. Ratios
 * go through ratio with a positive or nonzero guard on the divisor, and three screens share
 * interest_coverage. A metadata and a defaults function per screen publish its id, name,
 * description and default parameters as JSON.
 */
#include "strategies/fundamentals/balance_sheet.h"

namespace strategies_core::fundamentals::value {
namespace {

// A negative interest expense passes the nonzero guard and gives a negative coverage, which fails
// every strict above test this file applies to it.
Figure interest_coverage(const FundamentalPointData& d) {
    return ratio(d.operating_income, d.interest_expense, nonzero);
}

}  // namespace

Scores debt_ebitdar_stress_test_strategy(std::span<const FundamentalPoint> points,
                                         const std::optional<DebtEbitdarStressTestConfig>& config) {
    // An absent config behaves like an empty one, so every field falls back to its value_or
    // default.
    const DebtEbitdarStressTestConfig cfg = config.value_or(DebtEbitdarStressTestConfig{});
    const double max_leverage = cfg.maxDebtEbitdar.value_or(4.0);
    const double reduction = cfg.stressEbitdarReduction.value_or(0.2);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        // Example: debt 300 and ebitda 100 give leverage 3, below 4; stressed 3 / (1 - 0.2) =
        // 3.75, below 6; with coverage above 3 the filing earns three points.
        const Figure leverage = ratio(d.total_debt, d.ebitda, positive);
        c.add(below(leverage, max_leverage));
        // A reduction of 1 divides by zero: an infinite or NaN stressed leverage fails quietly.
        c.add(leverage && *leverage / (1.0 - reduction) < 6.0);
        c.add(above(interest_coverage(d), 3.0));
        return c;
    });
}

Scores interest_coverage_buffer_strategy(std::span<const FundamentalPoint> points,
                                         const std::optional<InterestCoverageBufferConfig>& config) {
    const InterestCoverageBufferConfig cfg = config.value_or(InterestCoverageBufferConfig{});
    const double minimum = cfg.minInterestCoverage.value_or(3.0);
    // With the defaults the buffered level is 3 * 1.5 = 4.5. A coverage of 4 already earns the two
    // points minCriteriaMet 2 asks for, so under the default multiplier the buffer only decides
    // the score when minCriteriaMet is 3.
    const double buffered = minimum * cfg.bufferMultiplier.value_or(1.5);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        const Figure coverage = interest_coverage(d);
        c.add(above(coverage, minimum), 2);  // strong coverage is worth two points
        c.add(above(coverage, buffered));
        return c;
    });
}

Scores net_cash_position_toggle_strategy(std::span<const FundamentalPoint> points,
                                         const std::optional<NetCashPositionToggleConfig>& config) {
    const NetCashPositionToggleConfig cfg = config.value_or(NetCashPositionToggleConfig{});
    const double min_net_cash = cfg.minNetCash.value_or(0.0);
    const double max_debt_to_equity = cfg.maxDebtToEquity.value_or(1.0);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        // Needs both cash and total_debt; when either is absent the point can still come from the
        // debt-to-equity test. Example: cash 50 and debt 30 give 20, above the default 0.
        const bool net_cash =
            d.cash_and_equivalents && d.total_debt && *d.cash_and_equivalents - *d.total_debt > min_net_cash;
        c.add(net_cash || below(ratio(d.total_liabilities, d.shareholders_equity, nonzero), max_debt_to_equity));
        c.add(above(ratio(d.cash_and_equivalents, d.total_assets, positive), 0.1));
        c.add(above(interest_coverage(d), 5.0));
        return c;
    });
}

Scores quick_ratio_stress_test_strategy(std::span<const FundamentalPoint> points,
                                        const std::optional<QuickRatioStressTestConfig>& config) {
    const QuickRatioStressTestConfig cfg = config.value_or(QuickRatioStressTestConfig{});
    const double minimum = cfg.minQuickRatio.value_or(1.2);
    // With the default 0.2 the stress test needs ratio * 0.8 > 1, a ratio above 1.25; a ratio of
    // 1.22 passes minQuickRatio 1.2 but fails the stress test at 0.976.
    const double kept = 1.0 - cfg.stressReduction.value_or(0.2);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        // Current assets as a whole, nothing deducted.
        const Figure quick = ratio(d.current_assets, d.current_liabilities, positive);
        c.add(above(quick, minimum));
        c.add(quick && kept * *quick > 1.0);
        c.add(above(ratio(d.cash_and_equivalents, d.current_liabilities, positive), 0.5));
        return c;
    });
}

Scores working_capital_health_strategy(std::span<const FundamentalPoint> points,
                                       const std::optional<WorkingCapitalHealthConfig>& config) {
    const WorkingCapitalHealthConfig cfg = config.value_or(WorkingCapitalHealthConfig{});
    const double min_current_ratio = cfg.minCurrentRatio.value_or(1.5);
    const double min_to_assets = cfg.minWorkingCapitalToAssets.value_or(0.1);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        // A negative current_liabilities is a valid divisor here.
        c.add(above(ratio(d.current_assets, d.current_liabilities, nonzero), min_current_ratio));
        // Without both figures only the current-ratio criterion above can score, so such a filing
        // reaches one point at most.
        if (!d.current_assets || !d.current_liabilities) return c;
        const Figure working_capital = *d.current_assets - *d.current_liabilities;
        // Equivalent to a positive working capital. Example: current assets 300, liabilities 150
        // and total assets 1000 give ratio 2, working capital 150 and 150 / 1000 = 0.15, so three
        // points.
        c.add(*d.current_assets > *d.current_liabilities);
        c.add(above(ratio(working_capital, d.total_assets, positive), min_to_assets));
        return c;
    });
}

Scores cash_burn_runway_strategy(std::span<const FundamentalPoint> points,
                                 const std::optional<CashBurnRunwayConfig>& config) {
    const CashBurnRunwayConfig cfg = config.value_or(CashBurnRunwayConfig{});
    // The lambda captures nothing: no config value but minCriteriaMet affects the score, and a
    // minCriteriaMet above 3 scores every filing 0.
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [](const FundamentalPointData& d) {
        Criteria c;
        // The three criteria are all decided by positive cash, so it counts three times (kept as
        // published): any minCriteriaMet from 1 to 3 scores exactly the filings with cash above 0.
        c.add(above(d.cash_and_equivalents, 0.0), 3);
        return c;
    });
}

// Each metadata function passes id, display name and description to metadata_record. The defaults
// functions mirror the value_or fallbacks, writing whole numbers as integers (4 for 4.0).
json::Json debt_ebitdar_stress_test_strategy_metadata() {
    return metadata_record("debt-ebitdar-stress-test", "Debt/EBITDAR Stress Test",
                           "Evaluates debt sustainability: debt/EBITDAR below threshold, passes stress test");
}
json::Json debt_ebitdar_stress_test_strategy_defaults() {
    return defaults_record({{"maxDebtEbitdar", json::Json(4)},
                            {"minCriteriaMet", json::Json(2)},
                            {"stressEbitdarReduction", json::Json(0.2)}});
}

json::Json interest_coverage_buffer_strategy_metadata() {
    return metadata_record("interest-coverage-buffer", "Interest-Coverage Buffer",
                           "Evaluates debt servicing ability: strong interest coverage, buffer for stress");
}
json::Json interest_coverage_buffer_strategy_defaults() {
    return defaults_record({{"bufferMultiplier", json::Json(1.5)},
                            {"minCriteriaMet", json::Json(2)},
                            {"minInterestCoverage", json::Json(3)}});
}

json::Json net_cash_position_toggle_strategy_metadata() {
    return metadata_record("net-cash-position-toggle", "Net Cash Position Toggle",
                           "Evaluates balance sheet strength: net cash positive or manageable debt");
}
json::Json net_cash_position_toggle_strategy_defaults() {
    return defaults_record(
        {{"maxDebtToEquity", json::Json(1)}, {"minCriteriaMet", json::Json(2)}, {"minNetCash", json::Json(0)}});
}

json::Json quick_ratio_stress_test_strategy_metadata() {
    return metadata_record("quick-ratio-stress-test", "Quick Ratio Stress Test",
                           "Evaluates liquidity strength: quick ratio above threshold, passes stress test");
}
json::Json quick_ratio_stress_test_strategy_defaults() {
    return defaults_record(
        {{"minCriteriaMet", json::Json(2)}, {"minQuickRatio", json::Json(1.2)}, {"stressReduction", json::Json(0.2)}});
}

json::Json working_capital_health_strategy_metadata() {
    return metadata_record("working-capital-health", "Working Capital Health",
                           "Evaluates balance sheet liquidity: current ratio above threshold, working capital health");
}
json::Json working_capital_health_strategy_defaults() {
    return defaults_record({{"minCriteriaMet", json::Json(2)},
                            {"minCurrentRatio", json::Json(1.5)},
                            {"minWorkingCapitalToAssets", json::Json(0.1)}});
}

json::Json cash_burn_runway_strategy_metadata() {
    return metadata_record("cash-burn-runway", "Cash Burn Runway",
                           "Evaluates cash sustainability: sufficient runway, cash to burn ratio");
}
// Publishes minRunwayMonths 12 and minCashToBurnRatio 0.5, which cash_burn_runway_strategy reads
// from the config but never uses in scoring.
json::Json cash_burn_runway_strategy_defaults() {
    return defaults_record({{"minCashToBurnRatio", json::Json(0.5)},
                            {"minCriteriaMet", json::Json(2)},
                            {"minRunwayMonths", json::Json(12)}});
}

}  // namespace strategies_core::fundamentals::value
