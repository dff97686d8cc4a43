#include "indicators/trend/vortex.h"

#include <cmath>

#include "indicators/trend/nan_skipping.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::vortex {

error::Result<VortexResult> vortex(View highs, View lows, View closes, std::optional<std::uint32_t> period) {
    using error::IndicatorError;
    if (highs.empty() || lows.empty() || closes.empty())
        return std::unexpected(IndicatorError::invalid_input("Arrays cannot be empty"));
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);

    const std::size_t p = period.value_or(14);
    const std::size_t n = highs.size();

    // Bar 0 takes the previous bar's high, low and close as 0, so its movements are |high|
    // and |low| and its true range includes |high| and |low|. This is deliberate: the
    // vortex strategy relies on exactly these first-bar values.
    Series plus_vm(n), minus_vm(n), tr(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double prev_high = i > 0 ? highs[i - 1] : 0.0;
        const double prev_low = i > 0 ? lows[i - 1] : 0.0;
        const double prev_close = i > 0 ? closes[i - 1] : 0.0;
        plus_vm[i] = std::fabs(highs[i] - prev_low);
        minus_vm[i] = std::fabs(lows[i] - prev_high);
        tr[i] = nan_skipping::max_of(highs[i] - lows[i], std::fabs(highs[i] - prev_close),
                                     std::fabs(lows[i] - prev_close));
    }

    VortexResult out{Series(n, 0.0), Series(n, 0.0)};
    for (std::size_t i = 0; i < n; ++i) {
        // Each window is summed afresh, oldest bar first: a running sum can leave a residue
        // such as 1e-15 where the true ranges of the window are all 0, and the lines would
        // become huge instead of 0.
        const std::size_t start = i + 1 > p ? i + 1 - p : 0;  // period 0: an empty window
        double sum_plus = 0.0, sum_minus = 0.0, sum_tr = 0.0;
        for (std::size_t k = start; k <= i; ++k) {
            sum_plus += plus_vm[k];
            sum_minus += minus_vm[k];
            sum_tr += tr[k];
        }
        if (sum_tr != 0.0) {  // a NaN sum counts as non-zero
            out.plus[i] = sum_plus / sum_tr;
            out.minus[i] = sum_minus / sum_tr;
        }
    }
    return out;
}

}  // namespace indicators_core::trend::vortex
