#pragma once
// Small pieces the composite strategies share: the too-short failure with its two counts, and
// the 64-bit arithmetic of required lengths.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "strategies/error.h"

namespace strategies_core::composite::confluence {

// Periods widened before they are added, so no required length wraps at the 32-bit limit.
constexpr std::uint64_t plus(std::uint64_t a, std::uint64_t b) { return a + b; }

// InsufficientData("{what} requires at least {required} data points, got {n}").
inline error::StrategyError too_short(std::string_view what, std::uint64_t required, std::uint64_t n) {
    return error::StrategyError::insufficient_data(std::string(what) + " requires at least " +
                                                   std::to_string(required) + " data points, got " +
                                                   std::to_string(n));
}

// The first bar a rule tests, as an index no larger than n.
inline std::size_t first_bar(std::uint64_t bar, std::size_t n) {
    return bar < n ? static_cast<std::size_t>(bar) : n;
}

}  // namespace strategies_core::composite::confluence
