/*
 * Exposes four paired screens from the core value module. All of them read FundamentalPoint
 * filings with Bar prices and differ only in config type and core function. The hs alias is
 * declared inside each body, so it does not spread into the rest of the hexlorin namespace.
 */
#include "python/strategies/multi_factor_value.h"

#include "python/strategies/fundamentals_frame.h"
#include "strategies/hexlorins/value.h"

namespace hexlorin {

PyObject* py_multi_factor_value_strategy(Call& c) {
    namespace hs = strategies_core::hexlorins::strategies;
    return fundamentals::paired_screen<hs::FundamentalPoint, hs::Bar, hs::MultiFactorValueConfig>(
        c, hs::multi_factor_value_strategy);
}

PyObject* py_composite_value_momentum_strategy(Call& c) {
    namespace hs = strategies_core::hexlorins::strategies;
    return fundamentals::paired_screen<hs::FundamentalPoint, hs::Bar, hs::CompositeValueMomentumConfig>(
        c, hs::composite_value_momentum_strategy);
}

PyObject* py_hexlorin_value_momentum_strategy(Call& c) {
    namespace hs = strategies_core::hexlorins::strategies;
    return fundamentals::paired_screen<hs::FundamentalPoint, hs::Bar, hs::HexlorinValueMomentumConfig>(
        c, hs::hexlorin_value_momentum_strategy);
}

PyObject* py_value_momentum_pattern_strategy(Call& c) {
    namespace hs = strategies_core::hexlorins::strategies;
    return fundamentals::paired_screen<hs::FundamentalPoint, hs::Bar, hs::ValueMomentumPatternConfig>(
        c, hs::value_momentum_pattern_strategy);
}

}  // namespace hexlorin
