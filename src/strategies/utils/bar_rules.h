#pragma once
// The signal pass shared by the strategies that read one rule per bar: n signals, 0 on the
// warm-up bars, the rule's answer on every later bar.
#include <cstddef>
#include <cstdint>

#include "strategies/types.h"

namespace strategies_core::utils::bar_rules {

// 0 for the bars before `first`, rule(i) for bar i from `first` on.
template <class Rule>
registry::Signals signals_from(std::size_t n, std::size_t first, Rule rule) {
    registry::Signals out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(i < first ? std::int8_t{0} : static_cast<std::int8_t>(rule(i)));
    return out;
}

// 1 when `buy` holds, otherwise -1 when `sell` holds, otherwise 0.
inline int buy_else_sell(bool buy, bool sell) { return buy ? 1 : (sell ? -1 : 0); }

}  // namespace strategies_core::utils::bar_rules
