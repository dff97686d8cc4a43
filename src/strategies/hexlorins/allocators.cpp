/*
 * Computes portfolio weights with three allocators. multi_factor_strategy z-scores three factor
 * series, combines them with weights, ranks the assets and gives equal weight to the top share.
 * risk_parity_weights weights each price row by its inverse return volatility.
 * dual_momentum_weights puts everything on the row with the greatest positive momentum. Each
 * allocator merges its optional config with the defaults below through in_force, and the defaults
 * records publish those same values.
 */
#include "strategies/hexlorins/allocators.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "strategies/hexlorins/frame.h"

namespace strategies_core::hexlorins::portfolio {
namespace {

using strategies::defaults_record;
using strategies::in_force;
using strategies::metadata_record;

// Every field's default, used by the allocators and published by their defaults records.
MultiFactorConfig multi_factor_defaults() {
    // The allocators dereference these fields after in_force, so every field read there needs a
    // value here.
    return MultiFactorConfig{
        .rebalanceInterval = 20, .topPercentile = 0.2, .valueWeight = 1.0, .qualityWeight = 1.0, .momentumWeight = 1.0};
}
RiskParityConfig risk_parity_defaults() { return RiskParityConfig{.volatilityPeriod = 252, .riskTarget = 0.1}; }
DualMomentumConfig dual_momentum_defaults() { return DualMomentumConfig{.momentumPeriod = 252, .riskFreeRate = 0.02}; }

// Strict weak order for a best-first ranking: greater numbers first, NaN after every number.
bool ranks_ahead(double a, double b) {
    if (std::isnan(a)) return false;
    return std::isnan(b) || a > b;
}

// True when every value equals the first (false for an empty list or any NaN).
bool all_equal(std::span<const double> values) {
    if (values.empty()) return false;
    for (double v : values)
        if (!(v == values.front())) return false;
    return true;
}

}  // namespace

// Non-finite inputs get 0 and are left out of the mean and the spread. The spread is the sample
// deviation (divisor c - 1). Example: 1, 2, 3 have mean 2, variance (1 + 0 + 1) / 2 = 1 and sd 1,
// giving -1, 0, 1. Fewer than two finite values give all zeros.
std::vector<double> z_score_normalize(std::span<const double> values) {
    std::vector<double> out(values.size(), 0.0);
    std::vector<double> finite;
    finite.reserve(values.size());
    for (double v : values)
        if (std::isfinite(v)) finite.push_back(v);
    const std::size_t c = finite.size();
    // Equal values have no spread; their rounded mean may not equal them, so test directly.
    if (c < 2 || all_equal(finite)) return out;
    double sum = 0.0;
    for (double v : finite) sum += v;
    const double mean = sum / static_cast<double>(c);
    double squares = 0.0;
    for (double v : finite) squares += (v - mean) * (v - mean);
    const double variance = squares / static_cast<double>(c - 1);
    // Guards the division below against a zero spread that the equality test did not catch.
    if (variance == 0.0) return out;
    const double sd = std::sqrt(variance);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (std::isfinite(values[i])) out[i] = (values[i] - mean) / sd;
    return out;
}

std::uint64_t selection_count(double top_percentile, std::size_t n) {
    const double x = std::floor(top_percentile * static_cast<double>(n));
    std::uint64_t k;
    if (!(x > 0.0)) {
        k = 0;                                 // negative, zero or NaN
    } else if (x >= 18446744073709551616.0) {  // 2^64 and above
        k = std::numeric_limits<std::uint64_t>::max();
    } else {
        k = static_cast<std::uint64_t>(x);
    }
    return std::max<std::uint64_t>(k, 1);
}

std::vector<double> multi_factor_strategy(std::span<const FactorPoint> value_factors,
                                          std::span<const FactorPoint> quality_factors,
                                          std::span<const FactorPoint> momentum_factors, std::span<const Bar> prices,
                                          const std::optional<MultiFactorConfig>& config) {
    const MultiFactorConfig cfg = in_force(config, multi_factor_defaults());
    const double top_percentile = *cfg.topPercentile;
    const double value_weight = *cfg.valueWeight;
    const double quality_weight = *cfg.qualityWeight;
    const double momentum_weight = *cfg.momentumWeight;

    const std::size_t n = value_factors.size();
    // Any empty or mismatched input gives an empty vector. The prices are used only for this
    // length check.
    if (n == 0 || quality_factors.size() != n || momentum_factors.size() != n || prices.size() != n) return {};

    auto values_of = [n](std::span<const FactorPoint> points) {
        std::vector<double> out(n);
        for (std::size_t i = 0; i < n; ++i) out[i] = points[i].value;
        return out;
    };
    const std::vector<double> zv = z_score_normalize(values_of(value_factors));
    const std::vector<double> zq = z_score_normalize(values_of(quality_factors));
    const std::vector<double> zm = z_score_normalize(values_of(momentum_factors));

    std::vector<std::pair<std::size_t, double>> ranking(n);
    for (std::size_t i = 0; i < n; ++i)
        ranking[i] = {i, (zv[i] * value_weight + zq[i] * quality_weight) + zm[i] * momentum_weight};
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const auto& a, const auto& b) { return ranks_ahead(a.second, b.second); });

    const std::uint64_t k = selection_count(top_percentile, n);
    // A top_percentile above 1 can give a k above n, so the count is capped at n.
    const std::size_t selected = static_cast<std::size_t>(std::min<std::uint64_t>(k, n));
    // Equal parts of the selected assets, so the weights sum to 1 even when k exceeds n.
    const double weight = 1.0 / static_cast<double>(selected);
    std::vector<double> out(n, 0.0);
    for (std::size_t r = 0; r < selected; ++r) out[ranking[r].first] = weight;
    return out;
}

// Uses the last p returns, taken from the last p + 1 prices, and returns their population
// deviation (divisor c). Example: period 2 and row 100, 110, 99 give returns 0.1 and -0.1, mean 0,
// variance 0.01 and volatility 0.1. A row no longer than the period, or a period of 0, gives 0.
double return_volatility(std::span<const double> row, std::uint32_t period) {
    const std::size_t length = row.size();
    const std::size_t p = period;
    if (length <= p) return 0.0;
    // p < length here, so the buffer is sized by the data.
    std::vector<double> returns;
    returns.reserve(p);
    for (std::size_t t = length - p; t < length; ++t) {
        // A zero previous price would divide by zero, so that return is skipped and c shrinks.
        if (row[t - 1] == 0.0) continue;
        returns.push_back((row[t] - row[t - 1]) / row[t - 1]);
    }
    const std::size_t c = returns.size();
    // Equal returns have no spread, whatever residue their rounded mean leaves.
    if (c <= 1 || all_equal(returns)) return 0.0;
    double sum = 0.0;
    for (double r : returns) sum += r;
    const double mean = sum / static_cast<double>(c);
    double squares = 0.0;
    for (double r : returns) squares += (r - mean) * (r - mean);
    return std::sqrt(squares / static_cast<double>(c));
}

// Example: volatilities 0.1 and 0.2 have inverses 10 and 5, total 15, giving weights 2/3 and 1/3.
// Zero-volatility rows get 0, and if every row has zero volatility, every weight is 0.
std::vector<double> risk_parity_weights(const std::vector<std::vector<double>>& rows,
                                        const std::optional<RiskParityConfig>& config) {
    const std::uint32_t period = *in_force(config, risk_parity_defaults()).volatilityPeriod;
    std::vector<double> volatility(rows.size());
    double total = 0.0;
    for (std::size_t a = 0; a < rows.size(); ++a) {
        volatility[a] = return_volatility(rows[a], period);
        if (volatility[a] > 0.0) total += 1.0 / volatility[a];
    }
    std::vector<double> out(rows.size(), 0.0);
    if (!(total > 0.0)) return out;
    for (std::size_t a = 0; a < rows.size(); ++a)
        if (volatility[a] > 0.0) out[a] = (1.0 / volatility[a]) / total;
    return out;
}

// Momentum is the change over k bars, (last - row[length-1-k]) / row[length-1-k]. Example: k = 2
// and row 100, 105, 120 give 0.2. Rows of k or fewer prices, a zero past price and NaN results are
// skipped.
std::vector<double> dual_momentum_weights(const std::vector<std::vector<double>>& rows,
                                          const std::optional<DualMomentumConfig>& config) {
    const std::size_t k = *in_force(config, dual_momentum_defaults()).momentumPeriod;
    // The first row of the strictly greatest momentum; a NaN momentum never qualifies.
    std::optional<std::size_t> best;
    // This is read only once best is set, because the !best test comes first.
    double best_momentum = 0.0;
    for (std::size_t a = 0; a < rows.size(); ++a) {
        const std::vector<double>& row = rows[a];
        const std::size_t length = row.size();
        if (length <= k) continue;
        const double past = row[length - 1 - k];
        if (past == 0.0) continue;
        const double momentum = (row[length - 1] - past) / past;
        if (std::isnan(momentum)) continue;
        // ranks_ahead is strict, so on equal momentum the earlier row stays best.
        if (!best || ranks_ahead(momentum, best_momentum)) {
            best = a;
            best_momentum = momentum;
        }
    }
    std::vector<double> out(rows.size(), 0.0);
    // If the best momentum is not positive, or no row qualifies, every weight stays 0.
    if (best && best_momentum > 0.0) out[*best] = 1.0;
    return out;
}

json::Json multi_factor_strategy_metadata() {
    return metadata_record("multi-factor-portfolio", "Multi-Factor Portfolio Strategy",
                           "Z-score normalizes value/quality/momentum factors, composites with weights, selects top "
                           "percentile, equal-weight allocation");
}

json::Json multi_factor_strategy_defaults() {
    // Each listed key gets three numbers in addition to its default from multi_factor_defaults.
    return defaults_record(multi_factor_defaults(), {{"topPercentile", 0.05, 0.5, 0.05},
                                                     {"valueWeight", 0.0, 3.0, 0.5},
                                                     {"qualityWeight", 0.0, 3.0, 0.5},
                                                     {"momentumWeight", 0.0, 3.0, 0.5}});
}

json::Json risk_parity_strategy_metadata() {
    return metadata_record("risk-parity", "Risk Parity Portfolio Strategy",
                           "Allocates weights inversely proportional to each asset's historical volatility");
}

json::Json risk_parity_strategy_defaults() {
    return defaults_record(risk_parity_defaults(),
                           {{"volatilityPeriod", 10.0, 500.0, 10.0}, {"riskTarget", 0.02, 0.3, 0.01}});
}

json::Json dual_momentum_strategy_metadata() {
    return metadata_record("dual-momentum", "Dual Momentum Strategy",
                           "Allocates 100% to the best performing asset with positive absolute momentum");
}

json::Json dual_momentum_strategy_defaults() {
    return defaults_record(dual_momentum_defaults(), {{"momentumPeriod", 20.0, 500.0, 10.0}});
}

}  // namespace strategies_core::hexlorins::portfolio
