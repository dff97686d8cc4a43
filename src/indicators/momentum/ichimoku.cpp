#include "indicators/momentum/ichimoku.h"

#include <algorithm>
#include <limits>

namespace indicators_core::momentum::ichimoku_cloud {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The window midpoints of n bars into out, with a scratch buffer of n values. The full-window
// extremes ignore NaN and give an infinity for a window without values, as the midpoint needs.
void midpoints_into(View highs, View lows, std::size_t period, double* out, double* scratch) {
    const std::size_t n = std::min(highs.size(), lows.size());
    if (period == 0 || period > n) {
        std::fill_n(out, n, 0.0);
        return;
    }
    utils::rolling::rolling_max_into(highs.first(n), period, out);
    utils::rolling::rolling_min_into(lows.first(n), period, scratch);
    std::fill_n(out, period - 1, 0.0);
    for (std::size_t i = period - 1; i < n; ++i) out[i] = (out[i] + scratch[i]) * 0.5;
}

}  // namespace

IchimokuSettings settings_of(const std::optional<IchimokuCloudConfig>& config) {
    const IchimokuCloudConfig c = config.value_or(IchimokuCloudConfig{});
    return {c.short_.value_or(9), c.medium.value_or(26), c.long_.value_or(52), c.close.value_or(26)};
}

Series average_price_reducer(View highs, View lows, std::size_t period) {
    Series out(highs.size(), 0.0);
    Series scratch(std::min(highs.size(), lows.size()));
    midpoints_into(highs, lows, period, out.data(), scratch.data());
    return out;
}

void ichimoku_cloud_into(View highs, View lows, View closes, const IchimokuSettings& s,
                         const IchimokuCloudBuffers& out) {
    const std::size_t n = highs.size();
    const std::size_t medium = s.medium;
    Series scratch(n);
    midpoints_into(highs, lows, s.short_, out.tenkan, scratch.data());
    midpoints_into(highs, lows, medium, out.kijun, scratch.data());

    // Span A only where kijun is not exactly 0.0 (a NaN kijun is not 0.0).
    double* ssa = out.ssa + medium;
    for (std::size_t i = 0; i < n; ++i) ssa[i] = out.kijun[i] != 0.0 ? (out.kijun[i] + out.tenkan[i]) * 0.5 : 0.0;

    // Span B: a long window of 0 has no midpoint at all, NaN rather than the 0.0 of warm-up.
    double* ssb = out.ssb + medium;
    if (s.long_ == 0) std::fill_n(ssb, n, NaN);
    else midpoints_into(highs, lows, s.long_, ssb, scratch.data());

    const std::size_t shift = std::min<std::size_t>(s.close, n);
    std::copy(closes.begin() + static_cast<std::ptrdiff_t>(shift), closes.begin() + static_cast<std::ptrdiff_t>(n),
              out.lagging_span);
    std::fill(out.lagging_span + (n - shift), out.lagging_span + n, 0.0);
}

IchimokuCloudResult ichimoku_cloud(View highs, View lows, View closes,
                                   const std::optional<IchimokuCloudConfig>& config) {
    const std::size_t n = highs.size();
    if (n == 0 || lows.size() != n || closes.size() != n) return {};
    const IchimokuSettings s = settings_of(config);
    const std::size_t spans = n + s.medium;  // 64-bit: no wrap for any medium
    IchimokuCloudResult r{Series(n), Series(n), Series(spans, 0.0), Series(spans, 0.0), Series(n)};
    ichimoku_cloud_into(highs, lows, closes, s,
                        {r.tenkan.data(), r.kijun.data(), r.ssa.data(), r.ssb.data(), r.lagging_span.data()});
    return r;
}

}  // namespace indicators_core::momentum::ichimoku_cloud
