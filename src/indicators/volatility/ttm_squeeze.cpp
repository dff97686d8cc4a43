/*
 * Flags the bars on which the Bollinger bands of the closes lie within the Keltner channel, and
 * labels the bar that ends such a run. ttm_squeeze checks lengths and periods, fills six band
 * series, then makes one pass over the bars. A breakout is judged only on a non-squeeze bar whose
 * previous bar was a squeeze. breakout_label turns a result into text.
 */
#include "indicators/volatility/ttm_squeeze.h"

#include <cmath>

#include "indicators/utils/equal_lengths.h"
#include "indicators/volatility/bollinger_bands.h"
#include "indicators/volatility/keltner_channel.h"

namespace indicators_core::volatility::ttm_squeeze {

// None leaves the switch and returns nullopt.
std::optional<std::string_view> breakout_label(Breakout b) {
    switch (b) {
        case Breakout::Up: return "up";
        case Breakout::Down: return "down";
        case Breakout::None: break;
    }
    return std::nullopt;
}

error::Result<TTMSqueezeResult> ttm_squeeze(View highs, View lows, View closes, std::optional<std::uint32_t> bb_period,
                                            std::optional<double> bb_std_dev, std::optional<std::uint32_t> kc_period) {
    using error::IndicatorError;
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::uint32_t bp = bb_period.value_or(20), kp = kc_period.value_or(20);
    const double k = bb_std_dev.value_or(2.0);
    if (bp == 0 || kp == 0) return std::unexpected(IndicatorError::invalid_period(0));

    const std::size_t n = highs.size();
    // The Bollinger bands without the finiteness check; the Keltner channel as kc computes it
    // (its only failures, lengths and a zero period, are ruled out above).
    Series bb_upper(n), bb_middle(n), bb_lower(n), kc_upper(n), kc_middle(n), kc_lower(n);
    bollinger_bands::band_lines_into(closes, bp, k, bb_upper.data(), bb_middle.data(), bb_lower.data());
    if (auto done =
            keltner_channel::kc_into(highs, lows, closes, kp, kc_upper.data(), kc_middle.data(), kc_lower.data());
        !done)
        return std::unexpected(std::move(done.error()));

    // Every bar starts as no squeeze and no label, so bars skipped by the loop keep both.
    TTMSqueezeResult out{std::vector<bool>(n, false), std::vector<Breakout>(n, Breakout::None)};
    for (std::size_t i = 0; i < n; ++i) {
        const double bu = bb_upper[i], bl = bb_lower[i], ku = kc_upper[i], kl = kc_lower[i];
        if (std::isnan(bu) || std::isnan(bl) || std::isnan(ku) || std::isnan(kl)) continue;
        // Bounds are inclusive: with kl = 9, bl = 9, bu = 10.5 and ku = 11, the bar is a squeeze.
        const bool squeeze = kl <= bl && bu <= ku;
        out.in_squeeze[i] = squeeze;
        // Skips squeeze bars, the first bar, and bars after a non-squeeze or NaN bar.
        if (squeeze || i == 0 || !out.in_squeeze[i - 1]) continue;
        // The squeeze has just ended; the previous bar's bands are numbers, as it was a squeeze.
        if (bu > ku && ku >= bb_upper[i - 1]) out.breakout[i] = Breakout::Up;
        else if (bl < kl && bb_lower[i - 1] >= kl) out.breakout[i] = Breakout::Down;
    }
    return out;
}

}  // namespace indicators_core::volatility::ttm_squeeze
