#include "indicators/trend/vortex.h"

#include <algorithm>
#include <cmath>

#include "indicators/internal/window_sums.h"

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
        tr[i] =
            nan_skipping::max_of(highs[i] - lows[i], std::fabs(highs[i] - prev_close), std::fabs(lows[i] - prev_close));
    }

    // Each window is summed afresh, oldest bar first: a running sum can leave a residue such as
    // 1e-15 where the true ranges of the window are all 0, and the lines would become huge
    // instead of 0. The windows still filling up (the first p-1 bars) are sums from bar 0, which
    // a prefix sum gives exactly; the full windows are summed side by side. Period 0 makes every
    // window empty, so every sum is 0.
    VortexResult out{Series(n, 0.0), Series(n, 0.0)};
    if (p == 0) return out;
    Series sum_tr(n);
    const std::size_t partial = std::min(p - 1, n);
    double sp = 0.0, sm = 0.0, st = 0.0;
    for (std::size_t i = 0; i < partial; ++i) {
        out.plus[i] = sp += plus_vm[i];
        out.minus[i] = sm += minus_vm[i];
        sum_tr[i] = st += tr[i];
    }
    if (p <= n) {
        internal::window_sums::plain(plus_vm.data(), n, p, out.plus.data() + (p - 1));
        internal::window_sums::plain(minus_vm.data(), n, p, out.minus.data() + (p - 1));
        internal::window_sums::plain(tr.data(), n, p, sum_tr.data() + (p - 1));
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (sum_tr[i] != 0.0) {  // a NaN sum counts as non-zero
            out.plus[i] = out.plus[i] / sum_tr[i];
            out.minus[i] = out.minus[i] / sum_tr[i];
        } else {
            out.plus[i] = 0.0;
            out.minus[i] = 0.0;
        }
    }
    return out;
}

}  // namespace indicators_core::trend::vortex
