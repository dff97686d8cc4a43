// Python functions of the market-breadth indicators: advance-decline line and McClellan
// oscillator.
#include "python/indicators/market.h"

#include "indicators/market/advance_decline.h"
#include "indicators/market/mcclellan_oscillator.h"
#include "python/convert.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace market = indicators_core::market;

// The advance-decline line goes straight to f64_out, with no result_or_err step. Both series are
// converted before either is validated, so a bad second argument is reported before any length
// mismatch.
PyObject* py_advance_decline_line(Call& c) {
    SeriesArg advances = to_series(c, 0), declines = to_series(c, 1);
    validate_arrays({&advances, &declines});
    return f64_out(market::advance_decline::advance_decline_line(advances, declines));
}

// The two series are validated together before the library runs. The oscillator's result is
// unwrapped by result_or_err before conversion, unlike the advance-decline line's.
PyObject* py_mcclellan_oscillator(Call& c) {
    SeriesArg advances = to_series(c, 0), declines = to_series(c, 1);
    validate_arrays({&advances, &declines});
    return f64_out(result_or_err(market::mcclellan_oscillator::mcclellan_oscillator(advances, declines)));
}

}  // namespace hexlorin::indicators
