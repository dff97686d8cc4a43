#pragma once
// Cash-flow screens: three criteria per filing, a filing scoring 1 when the criteria it meets
// reach minCriteriaMet (2 by default). Free cash flow (and owner earnings) is
// operating_cash_flow - capital_expenditure, both as stored. Every comparison is strict, and a
// ratio whose figure is absent or whose divisor is not positive fails without dividing.
//
// free_cash_flow_analysis_strategy (no operating cash flow: no point; absent capex counts as 0):
//   fcf / revenue > fcfMarginThreshold, fcf / market_cap > fcfYieldThreshold, fcf > 0.
// ev_fcf_10yr_band_strategy (no operating cash flow: no point; absent capex counts as 0):
//   fcf > fcfThreshold, and the multiple pair of m = enterprise_value / fcf (fcf > 0):
//   m < maxEvFcf, 0 < m < maxEvFcf.
// price_to_owner_earnings_strategy (operating cash flow or capex absent: no point):
//   oe > ownerEarningsThreshold, and for r = market_cap / oe (oe > 0): r < maxPriceToOwnerEarnings,
//   r > 0.
//
// Kept as published: a negative enterprise value over positive free cash flow meets the
// below-maximum criterion; and since a positive ratio meets r > 0 while a ratio of 0 or below
// meets the maximum, owner earnings above 0 with a market cap present signal 1 under the
// defaults whatever the ratio.
#include <cstdint>
#include <optional>
#include <span>

#include "json/record.h"
#include "strategies/fundamentals/frame.h"

namespace strategies_core::fundamentals::value {

struct FreeCashFlowAnalysisConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> fcfMarginThreshold;     // default 0.1
    std::optional<double> fcfYieldThreshold;      // default 0.05

    static constexpr auto json_table() {
        using C = FreeCashFlowAnalysisConfig;
        return json::table<C>("FreeCashFlowAnalysisConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                             {"fcfMarginThreshold", &C::fcfMarginThreshold},
                                                             {"fcfYieldThreshold", &C::fcfYieldThreshold}});
    }
};

struct EvFcf10yrBandConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> maxEvFcf;               // default 15.0
    std::optional<double> fcfThreshold;           // default 0.0

    static constexpr auto json_table() {
        using C = EvFcf10yrBandConfig;
        return json::table<C>(
            "EvFcf10yrBandConfig",
            {{"minCriteriaMet", &C::minCriteriaMet}, {"maxEvFcf", &C::maxEvFcf}, {"fcfThreshold", &C::fcfThreshold}});
    }
};

struct PriceToOwnerEarningsConfig {
    std::optional<std::uint32_t> minCriteriaMet;    // default 2
    std::optional<double> maxPriceToOwnerEarnings;  // default 15.0
    std::optional<double> ownerEarningsThreshold;   // default 0.0

    static constexpr auto json_table() {
        using C = PriceToOwnerEarningsConfig;
        return json::table<C>("PriceToOwnerEarningsConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                             {"maxPriceToOwnerEarnings", &C::maxPriceToOwnerEarnings},
                                                             {"ownerEarningsThreshold", &C::ownerEarningsThreshold}});
    }
};

Scores free_cash_flow_analysis_strategy(std::span<const FundamentalPoint> points,
                                        const std::optional<FreeCashFlowAnalysisConfig>& config);
Scores ev_fcf_10yr_band_strategy(std::span<const FundamentalPoint> points,
                                 const std::optional<EvFcf10yrBandConfig>& config);
Scores price_to_owner_earnings_strategy(std::span<const FundamentalPoint> points,
                                        const std::optional<PriceToOwnerEarningsConfig>& config);

json::Json free_cash_flow_analysis_strategy_metadata();
json::Json free_cash_flow_analysis_strategy_defaults();
json::Json ev_fcf_10yr_band_strategy_metadata();
json::Json ev_fcf_10yr_band_strategy_defaults();
json::Json price_to_owner_earnings_strategy_metadata();
json::Json price_to_owner_earnings_strategy_defaults();

}  // namespace strategies_core::fundamentals::value
