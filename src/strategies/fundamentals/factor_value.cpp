#include "strategies/fundamentals/factor_value.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace strategies_core::fundamentals::value {

Scores value_strategy(std::span<const FactorPoint> factors, const std::optional<ValueConfig>& config) {
    const double threshold = config ? config->peThreshold.value_or(15.0) : 15.0;
    Scores out(factors.size(), 0);
    for (std::size_t i = 0; i < factors.size(); ++i) {
        const double v = factors[i].value;
        out[i] = 0.0 < v && v < threshold ? 1 : 0;
    }
    return out;
}

std::optional<double> classic_value_threshold(std::vector<double>& positives, std::uint32_t quartile) {
    const std::size_t n = positives.size();
    // No positive value: nothing can pass, and the position below would divide by zero.
    if (n == 0) return std::nullopt;
    if (quartile >= 4) return std::numeric_limits<double>::max();
    std::size_t position;
    if (quartile <= 1) {
        // n / min(n, 4) is max(n / 4, 1) for n >= 1: with the bound inclusive, quartile 1 keeps
        // floor(n/4) + 1 values for n >= 4, as published.
        position = std::min(n / std::min<std::size_t>(n, 4), n - 1);
    } else {
        // q * n / 4 for q of 2 or 3 cannot overflow 64 bits for any list that fits in memory.
        position = std::min(n - 1, static_cast<std::size_t>(quartile) * n / 4);
    }
    // Only the value at the position of the sorted order is needed.
    std::nth_element(positives.begin(), positives.begin() + static_cast<std::ptrdiff_t>(position), positives.end());
    return positives[position];
}

Scores classic_value_strategy(std::span<const FactorPoint> factors, const std::optional<ClassicValueConfig>& config) {
    const std::uint32_t quartile = config ? config->quartile.value_or(1u) : 1u;
    std::vector<double> positives;
    for (const FactorPoint& f : factors)
        if (f.value > 0.0) positives.push_back(f.value);
    Scores out(factors.size(), 0);
    const std::optional<double> threshold = classic_value_threshold(positives, quartile);
    if (!threshold) return out;
    for (std::size_t i = 0; i < factors.size(); ++i) {
        const double v = factors[i].value;
        out[i] = 0.0 < v && v <= *threshold ? 1 : 0;
    }
    return out;
}

json::Json value_strategy_metadata() {
    return metadata_record("value-investing", "Value Investing Fundamental",
                           "A simple value investing strategy that enters when P/E ratio is below a threshold");
}

// peThreshold is read as a float but published as the integer 15, as the record has always
// been published.
json::Json value_strategy_defaults() {
    return defaults_record(
        {{"enableTimeBasedExit", json::Json(true)}, {"maxHoldBars", json::Json(60)}, {"peThreshold", json::Json(15)}});
}

json::Json classic_value_strategy_metadata() {
    return metadata_record(
        "classic-value", "Classic Value Investing",
        "Classic value investing strategy that ranks stocks by P/E ratio and buys the cheapest quartile");
}

json::Json classic_value_strategy_defaults() { return defaults_record({{"quartile", json::Json(1)}}); }

}  // namespace strategies_core::fundamentals::value
