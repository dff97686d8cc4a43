#pragma once
// What the pattern strategies that detect their own formation share: the four price series
// (closes standing in for an absent one) and the detector's pattern series read as signals.
#include <optional>
#include <utility>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/json.h"
#include "strategies/registry.h"
#include "strategies/utils/contract.h"

namespace strategies_core::patterns::frame_lines {

struct Prices {
    indicators_core::View opens, highs, lows, closes;
};

// Opens, highs and lows, each replaced by closes when absent, and closes.
Prices prices_of(const registry::StrategyInput& input);

// One signal per pattern value (pattern_value_to_signal), or the detector's error unchanged.
error::Result<registry::Signals> signals_of(const indicators_core::error::SeriesResult& pattern);

// The whole run: read the configuration, then hand the prices and the values in force to
// `detect`, which returns the pattern series (one value per close) or the detector's error.
// The detector compares the series' lengths before its short-input shortcut, so unequal
// series fail whatever their length.
template <class Strategy, class Detect>
error::Result<registry::Signals> run(const registry::StrategyInput& input, std::optional<json::Json> config,
                                     Detect detect) {
    auto cfg = utils::contract::read_config<Strategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    return signals_of(detect(prices_of(input), *cfg));
}

}  // namespace strategies_core::patterns::frame_lines
