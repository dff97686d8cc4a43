#pragma once
// Portfolio allocators: weights across a universe of assets rather than signals per bar.
//
// - multi_factor_strategy: three factor readings per asset (value, quality, momentum) are
//   standardised across the assets, combined into one weighted composite per asset, ranked best
//   first, and the best-ranked fraction (`topPercentile`, at least one asset) shares the
//   portfolio equally. Assets are matched by list position only.
// - risk_parity_weights: weights inversely proportional to the population volatility of each
//   row's last `volatilityPeriod` simple returns; they sum to 1, or are all 0 when no row has a
//   positive volatility.
// - dual_momentum_weights: the whole portfolio to the row with the best momentum over
//   `momentumPeriod` columns, when that momentum is positive; otherwise all 0.
// Every function here never fails. Rankings put a NaN composite or momentum after every number.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "factors/records.h"
#include "json/json.h"
#include "json/record.h"

namespace strategies_core::hexlorins::portfolio {

using factors_core::types::data::Bar;
using factors_core::types::data::FactorPoint;

struct MultiFactorConfig {
    std::optional<std::uint32_t> rebalanceInterval;  // default 20; read and published, no effect on weights
    std::optional<double> topPercentile;             // default 0.2
    std::optional<double> valueWeight;               // default 1.0
    std::optional<double> qualityWeight;             // default 1.0
    std::optional<double> momentumWeight;            // default 1.0

    static constexpr auto json_table() {
        using C = MultiFactorConfig;
        return json::table<C>("MultiFactorConfig", {{"rebalanceInterval", &C::rebalanceInterval},
                                                    {"topPercentile", &C::topPercentile},
                                                    {"valueWeight", &C::valueWeight},
                                                    {"qualityWeight", &C::qualityWeight},
                                                    {"momentumWeight", &C::momentumWeight}});
    }
};

struct RiskParityConfig {
    std::optional<std::uint32_t> volatilityPeriod;  // default 252
    std::optional<double> riskTarget;               // default 0.1; read and published, no effect on weights

    static constexpr auto json_table() {
        using C = RiskParityConfig;
        return json::table<C>("RiskParityConfig",
                              {{"volatilityPeriod", &C::volatilityPeriod}, {"riskTarget", &C::riskTarget}});
    }
};

struct DualMomentumConfig {
    std::optional<std::uint32_t> momentumPeriod;  // default 252
    std::optional<double> riskFreeRate;           // default 0.02; read and published, no effect on weights

    static constexpr auto json_table() {
        using C = DualMomentumConfig;
        return json::table<C>("DualMomentumConfig",
                              {{"momentumPeriod", &C::momentumPeriod}, {"riskFreeRate", &C::riskFreeRate}});
    }
};

// z-scores over the finite values (sample standard deviation); 0.0 at every non-finite value.
// All zeros when fewer than two values are finite or when the finite values are all equal (so
// the rounding residue of their mean never gives them a score).
std::vector<double> z_score_normalize(std::span<const double> values);

// One weight per asset; an empty list when the value list is empty or another list's length
// differs from it. Selected assets get 1 / min(k, n), so the weights always sum to 1.
std::vector<double> multi_factor_strategy(std::span<const FactorPoint> value_factors,
                                          std::span<const FactorPoint> quality_factors,
                                          std::span<const FactorPoint> momentum_factors, std::span<const Bar> prices,
                                          const std::optional<MultiFactorConfig>& config);

// The number of assets selected out of n: floor(top_percentile * n) saturated to 0 .. 2^64 - 1,
// then at least 1.
std::uint64_t selection_count(double top_percentile, std::size_t n);

// The volatility of one row's last `period` returns (0 when it cannot be measured or when the
// collected returns are all equal; NaN when a NaN enters).
double return_volatility(std::span<const double> row, std::uint32_t period);

std::vector<double> risk_parity_weights(const std::vector<std::vector<double>>& rows,
                                        const std::optional<RiskParityConfig>& config);
std::vector<double> dual_momentum_weights(const std::vector<std::vector<double>>& rows,
                                          const std::optional<DualMomentumConfig>& config);

json::Json multi_factor_strategy_metadata();
json::Json multi_factor_strategy_defaults();
json::Json risk_parity_strategy_metadata();
json::Json risk_parity_strategy_defaults();
json::Json dual_momentum_strategy_metadata();
json::Json dual_momentum_strategy_defaults();

}  // namespace strategies_core::hexlorins::portfolio
