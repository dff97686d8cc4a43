#pragma once
// Valuation-multiple screens: three criteria per filing, a filing scoring 1 when the criteria it
// meets reach minCriteriaMet (2 by default). Each reads a multiple m through the multiple pair
// (add_multiple_pair): m < maximum earns a point, 0 < m < maximum a second one, so a negative
// multiple (negative numerator, or negative net income for the P/E) still earns the first:
// kept as published. Comparisons are strict; an absent figure or refused divisor earns nothing.
//
// ev_revenue_multiples_strategy: revenue > 0; m = enterprise_value / revenue (revenue > 0)
//   against evRevenueThreshold. revenueGrowthThreshold is read and type-checked only.
// ev_sales_fair_value_strategy / price_sales_fair_value_strategy: cost coverage (revenue > 0 and
//   either no cost_and_expenses or revenue > cost_and_expenses * (1 + salesGrowthThreshold));
//   m = enterprise_value (resp. market_cap) / revenue (revenue > 0) against evSalesThreshold
//   (resp. psThreshold).
// ev_ebitda_fair_value_strategy: m = enterprise_value / ebitda (ebitda > 0) against
//   evEbitdaThreshold; margin = ebitda / revenue (revenue != 0) > ebitdaMarginThreshold, where
//   operating_income stands in only when ebitda is absent (a negative ebitda is used as is).
// normal_pe_future_fair_value_strategy: eps > 0; pe = market_cap / net_income (net_income != 0)
//   against maxForwardPe. earningsGrowthThreshold is read and type-checked only.
#include <cstdint>
#include <optional>
#include <span>

#include "json/record.h"
#include "strategies/fundamentals/frame.h"

namespace strategies_core::fundamentals::value {

struct EvRevenueMultiplesConfig {
    std::optional<std::uint32_t> minCriteriaMet;   // default 2
    std::optional<double> evRevenueThreshold;      // default 3.0
    std::optional<double> revenueGrowthThreshold;  // read and type-checked; no effect on the scores

    static constexpr auto json_table() {
        using C = EvRevenueMultiplesConfig;
        return json::table<C>("EvRevenueMultiplesConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                           {"evRevenueThreshold", &C::evRevenueThreshold},
                                                           {"revenueGrowthThreshold", &C::revenueGrowthThreshold}});
    }
};

struct EvSalesFairValueConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> evSalesThreshold;       // default 2.0
    std::optional<double> salesGrowthThreshold;   // default 0.05

    static constexpr auto json_table() {
        using C = EvSalesFairValueConfig;
        return json::table<C>("EvSalesFairValueConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                         {"evSalesThreshold", &C::evSalesThreshold},
                                                         {"salesGrowthThreshold", &C::salesGrowthThreshold}});
    }
};

struct PriceSalesFairValueConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> psThreshold;            // default 1.5
    std::optional<double> salesGrowthThreshold;   // default 0.05

    static constexpr auto json_table() {
        using C = PriceSalesFairValueConfig;
        return json::table<C>("PriceSalesFairValueConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                            {"psThreshold", &C::psThreshold},
                                                            {"salesGrowthThreshold", &C::salesGrowthThreshold}});
    }
};

struct EvEbitdaFairValueConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> evEbitdaThreshold;      // default 10.0
    std::optional<double> ebitdaMarginThreshold;  // default 0.1

    static constexpr auto json_table() {
        using C = EvEbitdaFairValueConfig;
        return json::table<C>("EvEbitdaFairValueConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                          {"evEbitdaThreshold", &C::evEbitdaThreshold},
                                                          {"ebitdaMarginThreshold", &C::ebitdaMarginThreshold}});
    }
};

struct NormalPeFutureFairValueConfig {
    std::optional<std::uint32_t> minCriteriaMet;    // default 2
    std::optional<double> maxForwardPe;             // default 20.0
    std::optional<double> earningsGrowthThreshold;  // read and type-checked; no effect on the scores

    static constexpr auto json_table() {
        using C = NormalPeFutureFairValueConfig;
        return json::table<C>("NormalPeFutureFairValueConfig",
                              {{"minCriteriaMet", &C::minCriteriaMet},
                               {"maxForwardPe", &C::maxForwardPe},
                               {"earningsGrowthThreshold", &C::earningsGrowthThreshold}});
    }
};

Scores ev_revenue_multiples_strategy(std::span<const FundamentalPoint> points,
                                     const std::optional<EvRevenueMultiplesConfig>& config);
Scores ev_sales_fair_value_strategy(std::span<const FundamentalPoint> points,
                                    const std::optional<EvSalesFairValueConfig>& config);
Scores price_sales_fair_value_strategy(std::span<const FundamentalPoint> points,
                                       const std::optional<PriceSalesFairValueConfig>& config);
Scores ev_ebitda_fair_value_strategy(std::span<const FundamentalPoint> points,
                                     const std::optional<EvEbitdaFairValueConfig>& config);
Scores normal_pe_future_fair_value_strategy(std::span<const FundamentalPoint> points,
                                            const std::optional<NormalPeFutureFairValueConfig>& config);

json::Json ev_revenue_multiples_strategy_metadata();
json::Json ev_revenue_multiples_strategy_defaults();
json::Json ev_sales_fair_value_strategy_metadata();
json::Json ev_sales_fair_value_strategy_defaults();
json::Json price_sales_fair_value_strategy_metadata();
json::Json price_sales_fair_value_strategy_defaults();
json::Json ev_ebitda_fair_value_strategy_metadata();
json::Json ev_ebitda_fair_value_strategy_defaults();
json::Json normal_pe_future_fair_value_strategy_metadata();
json::Json normal_pe_future_fair_value_strategy_defaults();

}  // namespace strategies_core::fundamentals::value
