#pragma once
// Score screens: thresholds on Altman Z and Piotroski F factor values, the magic formula, and
// the four investing suites that combine sub-scores of one filing.
//
// altman_z_score_strategy: 1 when value > zScoreThreshold. piotroski_strategy: 1 when value >=
//   fScoreThreshold (the unsigned threshold taken exactly as a float).
// magic_formula / joel_greenblatt: earnings yield eps / (market_cap / shares_outstanding) >
//   earningsYieldThreshold with shares and price per share above 0, and operating_income /
//   (total_assets - cash (0 when absent) - current_liabilities) > returnOnCapitalThreshold with
//   a nonzero invested capital.
// Suites (fixed tests, every comparison strict, a test needing an absent figure or a zero divisor
//   fails): growth suite passed / 5.0 >= threshold; quality suite passed checklists / 3.0 >=
//   threshold; value suite passed x 0.25 >= threshold; multi-factor suite growthWeight x margin +
//   valueWeight x earnings yield + qualityWeight x roe > threshold, each ratio capped at 1.
#include <cstdint>
#include <optional>
#include <span>

#include "json/record.h"
#include "strategies/fundamentals/frame.h"

namespace strategies_core::fundamentals::composite {

struct AltmanZScoreConfig {
    std::optional<double> zScoreThreshold;  // default 3.0

    static constexpr auto json_table() {
        return json::table<AltmanZScoreConfig>("AltmanZScoreConfig",
                                               {{"zScoreThreshold", &AltmanZScoreConfig::zScoreThreshold}});
    }
};

struct PiotroskiConfig {
    std::optional<std::uint32_t> fScoreThreshold;  // default 7

    static constexpr auto json_table() {
        return json::table<PiotroskiConfig>("PiotroskiConfig",
                                            {{"fScoreThreshold", &PiotroskiConfig::fScoreThreshold}});
    }
};

struct MagicFormulaConfig {
    std::optional<double> earningsYieldThreshold;    // default 0.1
    std::optional<double> returnOnCapitalThreshold;  // default 0.25

    static constexpr auto json_table() {
        using C = MagicFormulaConfig;
        return json::table<C>("MagicFormulaConfig", {{"earningsYieldThreshold", &C::earningsYieldThreshold},
                                                     {"returnOnCapitalThreshold", &C::returnOnCapitalThreshold}});
    }
};

struct JoelGreenblattConfig {
    std::optional<double> earningsYieldThreshold;    // default 0.06
    std::optional<double> returnOnCapitalThreshold;  // default 0.25

    static constexpr auto json_table() {
        using C = JoelGreenblattConfig;
        return json::table<C>("JoelGreenblattConfig", {{"earningsYieldThreshold", &C::earningsYieldThreshold},
                                                       {"returnOnCapitalThreshold", &C::returnOnCapitalThreshold}});
    }
};

struct SuiteConfig {
    std::optional<double> threshold;  // default 0.6

    static constexpr auto json_table() {
        return json::table<SuiteConfig>("SuiteConfig", {{"threshold", &SuiteConfig::threshold}});
    }
};

struct MultiFactorSuiteConfig {
    std::optional<double> valueWeight;    // default 0.4
    std::optional<double> growthWeight;   // default 0.3
    std::optional<double> qualityWeight;  // default 0.3
    std::optional<double> threshold;      // default 0.6

    static constexpr auto json_table() {
        using C = MultiFactorSuiteConfig;
        return json::table<C>("MultiFactorSuiteConfig", {{"valueWeight", &C::valueWeight},
                                                         {"growthWeight", &C::growthWeight},
                                                         {"qualityWeight", &C::qualityWeight},
                                                         {"threshold", &C::threshold}});
    }
};

Scores altman_z_score_strategy(std::span<const FactorPoint> factors, const std::optional<AltmanZScoreConfig>& config);
Scores piotroski_strategy(std::span<const FactorPoint> factors, const std::optional<PiotroskiConfig>& config);
Scores magic_formula_strategy(std::span<const FundamentalPoint> points,
                              const std::optional<MagicFormulaConfig>& config);
Scores joel_greenblatt_strategy(std::span<const FundamentalPoint> points,
                                const std::optional<JoelGreenblattConfig>& config);
Scores growth_investing_suite_strategy(std::span<const FundamentalPoint> points,
                                       const std::optional<SuiteConfig>& config);
Scores quality_investing_suite_strategy(std::span<const FundamentalPoint> points,
                                        const std::optional<SuiteConfig>& config);
Scores value_investing_suite_strategy(std::span<const FundamentalPoint> points,
                                      const std::optional<SuiteConfig>& config);
Scores multi_factor_suite_strategy(std::span<const FundamentalPoint> points,
                                   const std::optional<MultiFactorSuiteConfig>& config);

json::Json altman_z_score_strategy_metadata();
json::Json altman_z_score_strategy_defaults();
json::Json piotroski_strategy_metadata();
json::Json piotroski_strategy_defaults();
json::Json magic_formula_strategy_metadata();
json::Json magic_formula_strategy_defaults();
json::Json joel_greenblatt_strategy_metadata();
json::Json joel_greenblatt_strategy_defaults();
json::Json growth_investing_suite_strategy_metadata();
json::Json quality_investing_suite_strategy_metadata();
json::Json value_investing_suite_strategy_metadata();
json::Json multi_factor_suite_strategy_metadata();
// The growth, quality and value suites share one defaults record.
json::Json investing_suite_strategy_defaults();
json::Json multi_factor_suite_strategy_defaults();

}  // namespace strategies_core::fundamentals::composite
