#pragma once
// The four candle series a chart-pattern detector takes first (opens, highs, lows, closes),
// converted in argument order; validated once the scalar parameters after them are converted.
#include "python/convert.h"
#include "python/validation.h"

namespace hexlorin::indicators {

struct Candles {
    SeriesArg opens, highs, lows, closes;
    explicit Candles(Call& c)
        : opens(to_series(c, 0)), highs(to_series(c, 1)), lows(to_series(c, 2)), closes(to_series(c, 3)) {}
    void validate() const { validate_arrays({&opens, &highs, &lows, &closes}); }
};

}  // namespace hexlorin::indicators
