#pragma once
// Small pieces the composite strategies share: the length check of the highs, lows and closes,
// the too-short failure with its two counts, the 64-bit arithmetic of required lengths, and the
// signals of a chart pattern confirmed by an indicator.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "strategies/error.h"
#include "strategies/types.h"
#include "strategies/utils/contract.h"

namespace strategies_core::composite::confluence {

// The closes with the highs and lows (the closes in place of an absent one), or
// Validation("Highs, lows, and closes arrays must have the same length").
inline error::Result<utils::contract::HighLowClose> high_low_close(const registry::StrategyInput& input) {
    return utils::contract::equal_high_low_close(input, "Highs, lows, and closes arrays must have the same length");
}

// Periods widened before they are added, so no required length wraps at the 32-bit limit.
constexpr std::uint64_t plus(std::uint64_t a, std::uint64_t b) { return a + b; }

// InsufficientData("{what} requires at least {required} data points, got {n}").
inline error::StrategyError too_short(std::string_view what, std::uint64_t required, std::uint64_t n) {
    return error::StrategyError::insufficient_data(std::string(what) + " requires at least " +
                                                   std::to_string(required) + " data points, got " + std::to_string(n));
}

// The first bar a rule tests, as an index no larger than n.
inline std::size_t first_bar(std::uint64_t bar, std::size_t n) { return bar < n ? static_cast<std::size_t>(bar) : n; }

// n signals, 0 before bar `first`: from there 1 where the bullish pattern series is exactly 1.0
// and buy_confirmed(i) holds, else -1 where the bearish one is exactly -1.0 and
// sell_confirmed(i) holds, else 0. Both series hold at least n values.
template <class Buy, class Sell>
registry::Signals confirmed_patterns(std::span<const double> bullish, std::span<const double> bearish, std::size_t n,
                                     std::size_t first, Buy buy_confirmed, Sell sell_confirmed) {
    registry::Signals out(n, 0);
    for (std::size_t i = first; i < n; ++i) {
        if (bullish[i] == 1.0 && buy_confirmed(i)) out[i] = 1;
        else if (bearish[i] == -1.0 && sell_confirmed(i)) out[i] = -1;
    }
    return out;
}

}  // namespace strategies_core::composite::confluence
