#include "python/strategies/fundamentals_value.h"

#include "python/strategies/fundamentals_frame.h"
#include "strategies/fundamentals/factor_value.h"
#include "strategies/fundamentals/price_value.h"
#include "strategies/fundamentals/value_checklists.h"

namespace hexlorin {

namespace value = strategies_core::fundamentals::value;
using fundamentals::paired_screen;
using fundamentals::screen;
using strategies_core::fundamentals::Bar;
using strategies_core::fundamentals::FactorPoint;
using strategies_core::fundamentals::FundamentalPoint;

PyObject* py_value_strategy(Call& c) { return screen<FactorPoint, value::ValueConfig>(c, value::value_strategy); }
PyObject* py_classic_value_strategy(Call& c) {
    return screen<FactorPoint, value::ClassicValueConfig>(c, value::classic_value_strategy);
}
PyObject* py_benjamin_graham_strategy(Call& c) {
    return screen<FundamentalPoint, value::ValueChecklistConfig>(c, value::benjamin_graham_strategy);
}
PyObject* py_bill_miller_strategy(Call& c) {
    return screen<FundamentalPoint, value::ValueChecklistConfig>(c, value::bill_miller_strategy);
}
PyObject* py_john_templeton_strategy(Call& c) {
    return screen<FundamentalPoint, value::ValueChecklistConfig>(c, value::john_templeton_strategy);
}
PyObject* py_walter_schloss_strategy(Call& c) {
    return screen<FundamentalPoint, value::ValueChecklistConfig>(c, value::walter_schloss_strategy);
}
PyObject* py_intrinsic_value_multi_metric_strategy(Call& c) {
    return paired_screen<FundamentalPoint, Bar, value::IntrinsicValueMultiMetricConfig>(
        c, value::intrinsic_value_multi_metric_strategy);
}
PyObject* py_margin_of_safety_target_price_strategy(Call& c) {
    return paired_screen<FundamentalPoint, Bar, value::MarginOfSafetyTargetPriceConfig>(
        c, value::margin_of_safety_target_price_strategy);
}

}  // namespace hexlorin
