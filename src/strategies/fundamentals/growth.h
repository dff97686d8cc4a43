#pragma once
// Growth screens. Every test reads the figures of one filing; the growth-, period- and
// volatility-named keys act as plain thresholds on those figures (several of them multiplied by
// 1,000,000 and compared with a raw figure), and the keys that count periods are read and
// type-checked but change nothing.
//
// peg_strategy (factor values): 1 when 0 < value < maxPegRatio.
// Criteria counts (1 when the tests passed reach minCriteriaMet; comparisons strict; "as 0"
// means an absent figure is taken as 0, any other absent figure or zero divisor fails the test):
//   earnings_growth_vs_competition: eps (as 0) > growthPremium; net_income / shareholders_equity
//     > 0; operating_cash_flow > 0.
//   revenue_growth_vs_competition: revenue (as 0) > growthPremium x 1e6; operating_income /
//     revenue > 0; operating_income > 0.
//   revenue_growth_vs_competitors: revenue (as 0) > growthPremium x 1e6; market_cap > 0;
//     enterprise_value > 0.
//   revenue_growth_analysis: revenue (as 0) > yoyThreshold x 1e6; operating_income (as 0) >
//     cagrThreshold x 1e6; net_income > 0.
//   qoq_revenue_momentum: revenue (as 0) > minQtrGrowth x 1e6; operating_income > 0; market_cap > 0.
//   seasonality_index_revenue: revenue (as 0) > maxSeasonalityIndex x 1e6; gross_profit > 0;
//     operating_income > 0.
//   sustainable_growth_rate: roe x (1 - payout) > minSgr, payout = dividends_paid / net_income or 0;
//     eps (as 0) > actualGrowthThreshold; roe > 0.15.
//   earnings_reinvestment_rate: 1 - dividends_paid / net_income (1 without both or with a zero
//     net_income) > minReinvestmentRate; roe > roeThreshold; operating_income > 0.
//   revenue_volatility_score: revenue > 0; operating_income > 0; net_income > 0.
//   management_earnings_call_tone_analysis: operating_cash_flow > toneThreshold x 1e6;
//     net_income > 0; revenue > 0; operating_income > 0 (minCriteriaMet 3 by default).
//   earnings_call_revenue_analysis: revenue > 0; net_income > revenueSentimentThreshold x 1e6;
//     rating > 0.
// top_quartile_strategy: of the n names in `metrics`, at least n - n/2 must name one of revenue,
//   net_income, operating_cash_flow, eps (exactly) with that figure present and > 0; an empty
//   list passes every record.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/record.h"
#include "strategies/fundamentals/frame.h"

namespace strategies_core::fundamentals::growth {

struct PegConfig {
    std::optional<double> maxPegRatio;  // default 1.5

    static constexpr auto json_table() {
        return json::table<PegConfig>("PegConfig", {{"maxPegRatio", &PegConfig::maxPegRatio}});
    }
};

struct GrowthVsCompetitionConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> growthPremium;          // default 0.05
    std::optional<std::uint32_t> period;          // no effect

    static constexpr auto json_table() {
        using C = GrowthVsCompetitionConfig;
        return json::table<C>(
            "GrowthVsCompetitionConfig",
            {{"minCriteriaMet", &C::minCriteriaMet}, {"growthPremium", &C::growthPremium}, {"period", &C::period}});
    }
};

struct RevenueGrowthVsCompetitorsConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> growthPremium;          // default 0.03

    static constexpr auto json_table() {
        using C = RevenueGrowthVsCompetitorsConfig;
        return json::table<C>("RevenueGrowthVsCompetitorsConfig",
                              {{"minCriteriaMet", &C::minCriteriaMet}, {"growthPremium", &C::growthPremium}});
    }
};

struct RevenueGrowthAnalysisConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> yoyThreshold;           // default 0.1
    std::optional<double> cagrThreshold;          // default 0.15
    std::optional<std::uint32_t> cagrPeriod;      // no effect

    static constexpr auto json_table() {
        using C = RevenueGrowthAnalysisConfig;
        return json::table<C>("RevenueGrowthAnalysisConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                              {"yoyThreshold", &C::yoyThreshold},
                                                              {"cagrThreshold", &C::cagrThreshold},
                                                              {"cagrPeriod", &C::cagrPeriod}});
    }
};

struct QoqRevenueMomentumConfig {
    std::optional<std::uint32_t> minCriteriaMet;       // default 2
    std::optional<double> minQtrGrowth;                // default 0.02
    std::optional<std::uint32_t> acceleratingPeriods;  // no effect

    static constexpr auto json_table() {
        using C = QoqRevenueMomentumConfig;
        return json::table<C>("QoqRevenueMomentumConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                           {"minQtrGrowth", &C::minQtrGrowth},
                                                           {"acceleratingPeriods", &C::acceleratingPeriods}});
    }
};

struct SeasonalityIndexRevenueConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> maxSeasonalityIndex;    // default 0.3
    std::optional<std::uint32_t> minQuarters;     // no effect

    static constexpr auto json_table() {
        using C = SeasonalityIndexRevenueConfig;
        return json::table<C>("SeasonalityIndexRevenueConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                                {"maxSeasonalityIndex", &C::maxSeasonalityIndex},
                                                                {"minQuarters", &C::minQuarters}});
    }
};

struct SustainableGrowthRateConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> minSgr;                 // default 0.05
    std::optional<double> actualGrowthThreshold;  // default 0.03

    static constexpr auto json_table() {
        using C = SustainableGrowthRateConfig;
        return json::table<C>("SustainableGrowthRateConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                              {"minSgr", &C::minSgr},
                                                              {"actualGrowthThreshold", &C::actualGrowthThreshold}});
    }
};

struct EarningsReinvestmentRateConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> minReinvestmentRate;    // default 0.3
    std::optional<double> roeThreshold;           // default 0.15

    static constexpr auto json_table() {
        using C = EarningsReinvestmentRateConfig;
        return json::table<C>("EarningsReinvestmentRateConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                                 {"minReinvestmentRate", &C::minReinvestmentRate},
                                                                 {"roeThreshold", &C::roeThreshold}});
    }
};

struct TopQuartileConfig {
    // default "revenue", "net_income", "operating_cash_flow", "eps" (also when missing or null)
    std::optional<std::vector<std::string>> metrics;

    static constexpr auto json_table() {
        return json::table<TopQuartileConfig>("TopQuartileConfig", {{"metrics", &TopQuartileConfig::metrics}});
    }
};

struct RevenueVolatilityScoreConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> maxVolatility;          // no effect
    std::optional<std::uint32_t> periods;         // no effect

    static constexpr auto json_table() {
        using C = RevenueVolatilityScoreConfig;
        return json::table<C>(
            "RevenueVolatilityScoreConfig",
            {{"minCriteriaMet", &C::minCriteriaMet}, {"maxVolatility", &C::maxVolatility}, {"periods", &C::periods}});
    }
};

struct MgmtEarningsCallToneConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 3
    std::optional<double> toneThreshold;          // default 0.7
    std::optional<double> confidenceThreshold;    // no effect

    static constexpr auto json_table() {
        using C = MgmtEarningsCallToneConfig;
        return json::table<C>("MgmtEarningsCallToneConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                             {"toneThreshold", &C::toneThreshold},
                                                             {"confidenceThreshold", &C::confidenceThreshold}});
    }
};

struct EarningsCallRevenueConfig {
    std::optional<std::uint32_t> minCriteriaMet;      // default 2
    std::optional<bool> revenueGuidanceBeat;          // no effect
    std::optional<double> revenueSentimentThreshold;  // default 0.6

    static constexpr auto json_table() {
        using C = EarningsCallRevenueConfig;
        return json::table<C>("EarningsCallRevenueConfig",
                              {{"minCriteriaMet", &C::minCriteriaMet},
                               {"revenueGuidanceBeat", &C::revenueGuidanceBeat},
                               {"revenueSentimentThreshold", &C::revenueSentimentThreshold}});
    }
};

Scores peg_strategy(std::span<const FactorPoint> factors, const std::optional<PegConfig>& config);
Scores earnings_growth_vs_competition_strategy(std::span<const FundamentalPoint> points,
                                               const std::optional<GrowthVsCompetitionConfig>& config);
Scores revenue_growth_vs_competition_strategy(std::span<const FundamentalPoint> points,
                                              const std::optional<GrowthVsCompetitionConfig>& config);
Scores revenue_growth_vs_competitors_strategy(std::span<const FundamentalPoint> points,
                                              const std::optional<RevenueGrowthVsCompetitorsConfig>& config);
Scores revenue_growth_analysis_strategy(std::span<const FundamentalPoint> points,
                                        const std::optional<RevenueGrowthAnalysisConfig>& config);
Scores qoq_revenue_momentum_strategy(std::span<const FundamentalPoint> points,
                                     const std::optional<QoqRevenueMomentumConfig>& config);
Scores seasonality_index_revenue_strategy(std::span<const FundamentalPoint> points,
                                          const std::optional<SeasonalityIndexRevenueConfig>& config);
Scores sustainable_growth_rate_strategy(std::span<const FundamentalPoint> points,
                                        const std::optional<SustainableGrowthRateConfig>& config);
Scores earnings_reinvestment_rate_strategy(std::span<const FundamentalPoint> points,
                                           const std::optional<EarningsReinvestmentRateConfig>& config);
Scores top_quartile_strategy(std::span<const FundamentalPoint> points, const std::optional<TopQuartileConfig>& config);
Scores revenue_volatility_score_strategy(std::span<const FundamentalPoint> points,
                                         const std::optional<RevenueVolatilityScoreConfig>& config);
Scores management_earnings_call_tone_analysis_strategy(std::span<const FundamentalPoint> points,
                                                       const std::optional<MgmtEarningsCallToneConfig>& config);
Scores earnings_call_revenue_analysis_strategy(std::span<const FundamentalPoint> points,
                                               const std::optional<EarningsCallRevenueConfig>& config);

json::Json peg_strategy_metadata();
json::Json peg_strategy_defaults();
json::Json earnings_growth_vs_competition_strategy_metadata();
json::Json earnings_growth_vs_competition_strategy_defaults();
json::Json revenue_growth_vs_competition_strategy_metadata();
json::Json revenue_growth_vs_competition_strategy_defaults();
json::Json revenue_growth_vs_competitors_strategy_metadata();
json::Json revenue_growth_vs_competitors_strategy_defaults();
json::Json revenue_growth_analysis_strategy_metadata();
json::Json revenue_growth_analysis_strategy_defaults();
json::Json qoq_revenue_momentum_strategy_metadata();
json::Json qoq_revenue_momentum_strategy_defaults();
json::Json seasonality_index_revenue_strategy_metadata();
json::Json seasonality_index_revenue_strategy_defaults();
json::Json sustainable_growth_rate_strategy_metadata();
json::Json sustainable_growth_rate_strategy_defaults();
json::Json earnings_reinvestment_rate_strategy_metadata();
json::Json earnings_reinvestment_rate_strategy_defaults();
json::Json top_quartile_strategy_metadata();
json::Json top_quartile_strategy_defaults();
json::Json revenue_volatility_score_strategy_metadata();
json::Json revenue_volatility_score_strategy_defaults();
json::Json management_earnings_call_tone_analysis_strategy_metadata();
json::Json management_earnings_call_tone_analysis_strategy_defaults();
json::Json earnings_call_revenue_analysis_strategy_metadata();
json::Json earnings_call_revenue_analysis_strategy_defaults();

}  // namespace strategies_core::fundamentals::growth
