/*
 * Exposes the QARP and growth-quality screens as paired screens over FundamentalPoint filings and
 * Bar prices, each with its own config type; the namespace alias is local to each function body.
 */
#include "python/strategies/multi_factor_qarp.h"

#include "python/strategies/fundamentals_frame.h"
#include "strategies/hexlorins/qarp.h"

namespace hexlorin {

PyObject* py_qarp_strategy(Call& c) {
    namespace hs = strategies_core::hexlorins::strategies;
    return fundamentals::paired_screen<hs::FundamentalPoint, hs::Bar, hs::QarpConfig>(c, hs::qarp_strategy);
}

PyObject* py_growth_quality_strategy(Call& c) {
    namespace hs = strategies_core::hexlorins::strategies;
    return fundamentals::paired_screen<hs::FundamentalPoint, hs::Bar, hs::GrowthQualityConfig>(
        c, hs::growth_quality_strategy);
}

}  // namespace hexlorin
