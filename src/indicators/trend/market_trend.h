#pragma once
// Market-trend classification: one verdict for a whole series of bars: its direction
// (bullish, bearish, sideways), judged by the total change of the close against the
// dispersion of the bar-to-bar returns, and its recent volatility (low, medium, high),
// judged by the dispersion of the returns in a trailing window against the whole series'.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "indicators/types.h"
#include "json/record.h"

namespace indicators_core::trend::market_trend {

struct TrendAnalysis {
    std::string regime;      // "{trend}-{volatility}"
    std::string trend;       // "bullish", "bearish" or "sideways"
    double change;           // relative change from the first to the last close
    std::string volatility;  // "low", "medium" or "high"
    double intensity;        // volatility score from 0 to 1
    double confidence;       // the smaller of the trend strength and the volatility cap

    static constexpr auto json_table() {
        using R = TrendAnalysis;
        return json::table<R>("TrendAnalysis", {{"regime", &R::regime},
                                                {"trend", &R::trend},
                                                {"change", &R::change},
                                                {"volatility", &R::volatility},
                                                {"intensity", &R::intensity},
                                                {"confidence", &R::confidence}});
    }
};

// Reads only the closes. Fewer than 10 bars, or a trailing window shorter than 2 closes,
// give the fixed verdict sideways-medium (change 0, intensity 0.5, confidence 0.3). Without a
// trailing length the window is the larger of n/4 (rounded down) and 10 closes.
TrendAnalysis classify_market_trend(std::span<const types::Bar> bars,
                                    std::optional<std::uint32_t> trailing_period_length = std::nullopt);

}  // namespace indicators_core::trend::market_trend
