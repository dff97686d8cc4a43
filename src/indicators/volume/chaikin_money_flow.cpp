#include "indicators/volume/chaikin_money_flow.h"

#include <algorithm>

#include "indicators/internal/clones.h"
#include "indicators/internal/window_sums.h"
#include "indicators/volume/accumulation_distribution.h"

namespace indicators_core::volume::chaikin_money_flow {
namespace {

bool accepted(View highs, View lows, View closes, View volumes, std::uint32_t period) {
    const std::size_t n = highs.size();
    return lows.size() == n && closes.size() == n && volumes.size() == n && period != 0;
}

// flow / volume, 0.0 where the volume sum is exactly 0 (NaN is not 0 and divides).
HEXLORIN_CLONES void ratios(double* flow, const double* volume, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const double q = flow[i] / volume[i];
        flow[i] = volume[i] == 0.0 ? 0.0 : q;
    }
}

}  // namespace

bool chaikin_money_flow_into(View highs, View lows, View closes, View volumes, std::uint32_t period, double* out) {
    if (!accepted(highs, lows, closes, volumes, period)) return false;
    const std::size_t n = highs.size();
    if (n == 0) return true;
    const std::size_t p = period;
    const double* v = volumes.data();

    Series flows(n);
    accumulation_distribution::money_flow_volumes_into(highs, lows, closes, volumes, flows.data());
    Series volume_sums(n);

    // The windows that start at bar 0 (the first p - 1 bars, or every bar when p > n): adding
    // one bar at a time from 0.0 is the same sum, in the same order, as summing each afresh.
    const std::size_t partial = std::min(p - 1, n);
    double flow = 0.0, volume = 0.0;
    for (std::size_t i = 0; i < partial; ++i) {
        flow = flow + flows[i];
        volume = volume + v[i];
        out[i] = flow;
        volume_sums[i] = volume;
    }
    // Full windows: each summed afresh (window start i writes bar i + p - 1).
    if (p <= n) {
        internal::window_sums::plain(flows.data(), n, p, out + (p - 1));
        internal::window_sums::plain(v, n, p, volume_sums.data() + (p - 1));
    }
    ratios(out, volume_sums.data(), n);
    return true;
}

Series chaikin_money_flow(View highs, View lows, View closes, View volumes, std::uint32_t period) {
    if (!accepted(highs, lows, closes, volumes, period)) return {};
    Series out(highs.size());
    chaikin_money_flow_into(highs, lows, closes, volumes, period, out.data());
    return out;
}

}  // namespace indicators_core::volume::chaikin_money_flow
