#pragma once
// Factor value screens: each factor value (such as a price-to-earnings ratio) is scored 1 or 0.
//
// value_strategy: 1 when 0 < value < peThreshold (both strict).
// classic_value_strategy: ranks the positive values of the whole list and keeps the cheapest
// quartile: 1 when 0 < value <= a threshold taken from the sorted positive values.
// Only `value` of each record is read; records of every symbol and date are scored as one list.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "json/record.h"
#include "strategies/fundamentals/frame.h"

namespace strategies_core::fundamentals::value {

struct ValueConfig {
    std::optional<double> peThreshold;         // default 15.0
    std::optional<bool> enableTimeBasedExit;   // read and type-checked; no effect on the scores
    std::optional<std::uint32_t> maxHoldBars;  // read and type-checked; no effect on the scores

    static constexpr auto json_table() {
        return json::table<ValueConfig>("ValueConfig", {{"peThreshold", &ValueConfig::peThreshold},
                                                        {"enableTimeBasedExit", &ValueConfig::enableTimeBasedExit},
                                                        {"maxHoldBars", &ValueConfig::maxHoldBars}});
    }
};

struct ClassicValueConfig {
    std::optional<std::uint32_t> quartile;  // default 1

    static constexpr auto json_table() {
        return json::table<ClassicValueConfig>("ClassicValueConfig", {{"quartile", &ClassicValueConfig::quartile}});
    }
};

Scores value_strategy(std::span<const FactorPoint> factors, const std::optional<ValueConfig>& config);
Scores classic_value_strategy(std::span<const FactorPoint> factors, const std::optional<ClassicValueConfig>& config);

// The threshold of classic_value_strategy over the positive values (any order; reordered in
// place); nullopt when there are none, so that nothing scores 1.
std::optional<double> classic_value_threshold(std::vector<double>& positives, std::uint32_t quartile);

json::Json value_strategy_metadata();
json::Json value_strategy_defaults();
json::Json classic_value_strategy_metadata();
json::Json classic_value_strategy_defaults();

}  // namespace strategies_core::fundamentals::value
