#include "indicators/momentum/oskren_momentum_oscillator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "indicators/internal/exact_sum.h"
#include "indicators/momentum/rsi.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::momentum::oskren_momentum_oscillator {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool finite(View v) { return first_non_finite(v) == v.size(); }

// Within [-100, 100]; a NaN stays NaN.
double clamp100(double x) { return x < -100.0 ? -100.0 : (x > 100.0 ? 100.0 : x); }

// Wilder's average of the true range into `out`. Its first `period` values are cumulative
// means, and a cumulative sum can cancel to exactly 0 only when the first true range (high
// minus low of the first bar) is negative, every later one being at least 0. Where the exact
// sum is 0 the ordered sum may hold a residue instead (-(1e16 + 2) + 1 + 1 + 1e16 leaves 2);
// the average is 0.0 there, and from there on it is summed afresh from 0.0.
void average_true_range_into(View highs, View lows, View closes, std::size_t period, double* out) {
    const Series tr = internal::true_range::tr_internal(highs, lows, closes);
    trend::rma::rma_into(tr, period, out);
    const std::size_t n = tr.size();
    if (n == 0 || !(tr[0] < 0.0)) return;

    // The prefix sums only grow after the first term, so they are exactly 0 on one run of
    // positions [first_zero, last_zero] at most.
    const std::size_t warm = std::min(period, n);
    internal::exact_sum::ExactSum exact;
    double sum = 0.0, magnitude = 0.0;
    std::size_t first_zero = n, last_zero = n;
    for (std::size_t i = 0; i < warm; ++i) {
        exact.add(tr[i]);
        sum += tr[i];
        magnitude += std::fabs(tr[i]);
        if (internal::exact_sum::may_be_zero(sum, magnitude, i + 1) && exact.is_zero()) {
            if (first_zero == n) first_zero = i;
            last_zero = i;
        }
    }
    if (first_zero == n) return;
    Series afresh(tr);
    std::fill_n(afresh.begin(), last_zero + 1, 0.0);
    trend::rma::rma_into(afresh, period, afresh.data());  // each position read before it is written
    std::copy(afresh.begin() + static_cast<std::ptrdiff_t>(first_zero), afresh.end(), out + first_zero);
}

}  // namespace

error::Result<void> oskren_momentum_oscillator_into(View highs, View lows, View closes,
                                                    const std::optional<OskrenMomentumOscillatorConfig>& config,
                                                    const OskrenMomentumOscillatorBuffers& out) {
    using error::IndicatorError;
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    if (!finite(highs) || !finite(lows) || !finite(closes))
        return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));
    const OskrenMomentumOscillatorConfig c = config.value_or(OskrenMomentumOscillatorConfig{});
    const std::uint32_t period = c.period.value_or(20), fast = c.fastPeriod.value_or(10);
    const std::uint32_t slow = c.slowPeriod.value_or(30), rsi_period = c.rsiPeriod.value_or(14);
    if (period == 0 || fast == 0 || slow == 0 || rsi_period == 0)
        return std::unexpected(IndicatorError::invalid_period(0));

    // The lines go into the result buffers, each bar reading its own values before writing them:
    // the close's average into duration, the slow one into price_move, the fast one into
    // separation, the RSI into level and the average true range into combined.
    const std::size_t n = highs.size();
    internal::ema::ema_into(closes, period, out.duration);
    internal::ema::ema_into(closes, slow, out.price_move);
    internal::ema::ema_into(closes, fast, out.separation);
    rsi::rsi_into(closes, rsi_period, out.level);
    average_true_range_into(highs, lows, closes, period, out.combined);

    const double span = 2.0 * static_cast<double>(period);
    bool crossed = false;
    double direction = 0.0;  // of the latest crossing: -1 down, +1 up
    std::size_t last_cross = 0;
    double prev_e = NaN, prev_close = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double e = out.duration[i], slow_avg = out.price_move[i], fast_avg = out.separation[i];
        const double r = out.level[i], atr = out.combined[i], close = closes[i];
        if (std::isnan(e)) {  // no average yet: no values, no change of state
            out.duration[i] = out.price_move[i] = out.separation[i] = out.level[i] = out.combined[i] = NaN;
            prev_e = e;
            prev_close = close;
            continue;
        }
        if (!std::isnan(prev_e)) {
            double crossing = 0.0;
            if (prev_close > prev_e && close < e) crossing = -1.0;
            else if (prev_close < prev_e && close > e) crossing = 1.0;
            else if (prev_close == prev_e && close != e) crossing = close < e ? -1.0 : 1.0;
            if (crossing != 0.0) {
                crossed = true;
                direction = crossing;
                last_cross = i;
            }
        }
        double duration = 0.0;
        if (crossed) {
            const double sign = close > e ? 1.0 : (close < e ? -1.0 : direction);
            duration = std::min((static_cast<double>(i - last_cross) / span) * 100.0, 100.0) * sign;
        }
        const bool has_range = !std::isnan(atr) && atr != 0.0;
        const double price_move = has_range ? clamp100(((close - e) / atr) * 10.0) : 0.0;
        double separation = NaN;
        if (!std::isnan(fast_avg) && !std::isnan(slow_avg)) {
            const double d = fast_avg - slow_avg;
            separation = clamp100(has_range ? (d / atr) * 10.0 : d);
        }
        const double level = std::isnan(r) ? NaN : clamp100((r - 50.0) * 2.0);

        double sum = 0.0;
        int count = 0;
        for (double x : {duration, price_move, separation, level})
            if (!std::isnan(x)) {
                sum = sum + x;
                ++count;
            }
        out.duration[i] = duration;
        out.price_move[i] = price_move;
        out.separation[i] = separation;
        out.level[i] = level;
        out.combined[i] = count == 0 ? NaN : sum / count;
        prev_e = e;
        prev_close = close;
    }
    return {};
}

error::Result<OskrenMomentumOscillatorResult> oskren_momentum_oscillator(
    View highs, View lows, View closes, const std::optional<OskrenMomentumOscillatorConfig>& config) {
    const std::size_t n = highs.size();
    return error::filled(
        OskrenMomentumOscillatorResult{Series(n), Series(n), Series(n), Series(n), Series(n)},
        [&](OskrenMomentumOscillatorResult& r) {
            return oskren_momentum_oscillator_into(
                highs, lows, closes, config,
                {r.duration.data(), r.price_move.data(), r.separation.data(), r.level.data(), r.combined.data()});
        });
}

}  // namespace indicators_core::momentum::oskren_momentum_oscillator
