#include "indicators/volume/vwap.h"

#include <cmath>
#include <limits>

namespace indicators_core::volume::vwap {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// ((high + low) + close) / 3, the additions in that order.
double typical(View highs, View lows, View closes, std::size_t i) { return ((highs[i] + lows[i]) + closes[i]) / 3.0; }

}  // namespace

Series vwap(View highs, View lows, View closes, View volumes, std::optional<VWAPConfig> config) {
    const std::size_t n = highs.size();
    if (lows.size() != n || closes.size() != n || volumes.size() != n) return {};
    const VWAPConfig c = config.value_or(VWAPConfig{});
    const std::size_t period = c.period.value_or(14);
    const bool hlc3 = c.priceSource && *c.priceSource == "hlc3";
    Series pv(n);
    for (std::size_t i = 0; i < n; ++i) pv[i] = (hlc3 ? typical(highs, lows, closes, i) : closes[i]) * volumes[i];

    Series out(n);
    if (!c.anchored.value_or(false)) {
        const Series sum_pv = internal::moving_sum::moving_sum_internal(pv, period);
        const Series sum_v = internal::moving_sum::moving_sum_internal(volumes, period);
        // The running volume sum can leave residue (-256 after a large volume left) over a
        // window of zero volumes, whose sum is exactly 0: such windows are counted and give
        // 0.0. A NaN already in the running sum stays NaN.
        std::size_t zeros = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (volumes[i] == 0.0) ++zeros;
            if (i >= period && volumes[i - period] == 0.0) --zeros;
            const std::size_t window = i + 1 < period ? i + 1 : period;
            const bool flat = zeros == window && !std::isnan(sum_v[i]);
            out[i] = sum_v[i] == 0.0 || flat ? 0.0 : sum_pv[i] / sum_v[i];
        }
        return out;
    }
    // Sessions: differences of whole-series totals. A session of zero volumes leaves the
    // volume total unchanged, so its difference is exactly 0.
    const std::size_t session = c.sessionLength && *c.sessionLength > 0 ? *c.sessionLength : n;
    double total_pv = 0.0, total_v = 0.0, start_pv = 0.0, start_v = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i % session == 0) start_pv = total_pv, start_v = total_v;
        total_pv = total_pv + pv[i];
        total_v = total_v + volumes[i];
        const double v = total_v - start_v;
        out[i] = v == 0.0 ? 0.0 : (total_pv - start_pv) / v;
    }
    return out;
}

void anchored_vwap_into(View highs, View lows, View closes, View volumes, std::uint64_t anchor, double* out) {
    const std::size_t n = highs.size();
    double p = 0.0, v = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i < anchor) {
            out[i] = NaN;
            continue;
        }
        p += typical(highs, lows, closes, i) * volumes[i];
        v += volumes[i];
        out[i] = p / v;
    }
}

}  // namespace indicators_core::volume::vwap
