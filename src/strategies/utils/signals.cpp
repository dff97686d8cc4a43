/*
 * Builds the per-bar signal vectors that the strategies share: level crossings tested four bars at
 * a time with vector comparisons, narrow-range bars found from window extremes, and pattern values
 * mapped to -1, 0 or 1. level_cross_signals clamps the bar range, zeroes the output and picks one
 * of four compiled direction pairs, and cross_bars then writes each crossing into that output.
 * consolidating_bars either repeats is_consolidating bar by bar or, when all three series have one
 * length and the lookback is positive, reads the same extremes from rolling maxima and minima.
 */
#include "strategies/utils/signals.h"

#include <cstring>
#include <limits>

#include "indicators/internal/clones.h"
#include "indicators/primitives.h"

namespace strategies_core::utils::signals {

namespace {

// Four doubles in one 32-byte vector, so that one comparison tests four bars.
typedef double Lanes __attribute__((vector_size(32)));
// Comparing two double vectors gives a vector of 64-bit integers holding -1 (all bits set) for
// true and 0 for false.
typedef std::int64_t Masks __attribute__((vector_size(32)));
typedef std::int8_t Bytes __attribute__((vector_size(4)));

// Picks crosses_above_level or crosses_below_level when compiled, so the scalar tail has no
// runtime branch on direction.
template <Through D>
bool crosses(std::span<const double> s, double level, std::size_t i) {
    if constexpr (D == Through::up) return crosses_above_level(s, level, i);
    else return crosses_below_level(s, level, i);
}

// Bars from..end-1 of `out`: 1 for a buy crossing, else -1 for a sell crossing, else 0.
template <Through Buy, Through Sell>
HEXLORIN_CLONES void cross_bars(const double* s, std::size_t from, std::size_t end, double buy_level, double sell_level,
                                std::int8_t* out) {
    // Each vector step reads s[i-1] to s[i+3], so `from` must be at least 1.
    constexpr std::size_t lanes = 4;
    std::size_t i = from;
    // Runs only while a whole group of four bars fits before `end`; the scalar loop below takes
    // the 0 to 3 bars that are left.
    for (; i + lanes <= end; i += lanes) {
        Lanes prev, cur;
        // memcpy loads the unaligned run s[i-1..i+2] as the previous values of the four lanes.
        std::memcpy(&prev, s + i - 1, sizeof prev);
        std::memcpy(&cur, s + i, sizeof cur);
        // All-ones lanes where a crossing happens; vector comparisons, like scalar ones, are false
        // with NaN.
        Masks buy, sell;
        // Same test as crosses_above_level (or crosses_below_level) per lane, so a previous value
        // equal to the level counts for either direction.
        if constexpr (Buy == Through::up) buy = (prev <= buy_level) & (cur > buy_level);
        else buy = (prev >= buy_level) & (cur < buy_level);
        if constexpr (Sell == Through::up) sell = (prev <= sell_level) & (cur > sell_level);
        else sell = (prev >= sell_level) & (cur < sell_level);
        // With masks of -1 or 0: buy only gives 0 - (-1) = 1, sell only gives -1 - 0 = -1, neither
        // gives 0, and both gives 0 - (-1) = 1, so a buy wins as in the scalar loop.
        const Bytes signal = __builtin_convertvector((sell & ~buy) - buy, Bytes);  // 1, -1 or 0
        std::memcpy(out + i, &signal, sizeof signal);
    }
    // A span ending at `end` keeps the bound checks of crosses inside the clamped range.
    const std::span<const double> series(s, end);
    for (; i < end; ++i)
        out[i] = crosses<Buy>(series, buy_level, i) ? 1 : (crosses<Sell>(series, sell_level, i) ? -1 : 0);
}

}  // namespace

std::vector<std::int8_t> level_cross_signals(std::span<const double> s, std::size_t n, std::size_t first_bar,
                                             Through buy, double buy_level, Through sell, double sell_level) {
    // Bars that are never scanned (bar 0, bars before first_bar, bars past s) stay 0.
    std::vector<std::int8_t> out(n, 0);
    // For example, n = 10, s.size() = 8 and first_bar = 0 give from = 1 and end = 8, so bars 0, 8
    // and 9 stay 0.
    const std::size_t from = first_bar < 1 ? 1 : first_bar, end = n < s.size() ? n : s.size();
    if (from >= end) return out;
    // The lambda is a template, so that each direction pair gets its own copy of cross_bars.
    auto run = [&]<Through B, Through S>() {
        cross_bars<B, S>(s.data(), from, end, buy_level, sell_level, out.data());
    };
    // Turns the two runtime directions into one of four compile-time pairs.
    if (buy == Through::up && sell == Through::up) run.template operator()<Through::up, Through::up>();
    else if (buy == Through::up) run.template operator()<Through::up, Through::down>();
    else if (sell == Through::up) run.template operator()<Through::down, Through::up>();
    else run.template operator()<Through::down, Through::down>();
    return out;
}

bool is_consolidating(std::span<const double> highs, std::span<const double> lows, std::span<const double> closes,
                      std::size_t i, std::int64_t lookback, double threshold) {
    // The check i >= lookback also keeps i - k from going below 0 in the loop below.
    if (lookback < 0 || i < static_cast<std::uint64_t>(lookback)) return false;
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Starting at -inf and +inf, a window without numbers, or a lookback of 0, leaves a range of
    // -inf.
    double hi = -inf, lo = inf;
    // Window bars i - lookback + 1 to i, newest first; a NaN never replaces a running extreme.
    for (std::size_t k = 0; k < static_cast<std::uint64_t>(lookback); ++k) {
        const std::size_t j = i - k;
        // Bars past the end of highs or lows are skipped, not read.
        if (j < highs.size() && highs[j] > hi) hi = highs[j];
        if (j < lows.size() && lows[j] < lo) lo = lows[j];
    }
    const double close = i < closes.size() ? closes[i] : std::numeric_limits<double>::quiet_NaN();
    // For example, hi 105, lo 100 and close 100 give 0.05, so a threshold of 0.05 holds.
    const double ratio = (hi - lo) / close;
    return threshold >= ratio;  // false for a NaN ratio
}

std::vector<std::uint8_t> consolidating_bars(std::span<const double> highs, std::span<const double> lows,
                                             std::span<const double> closes, std::int64_t lookback, double threshold) {
    const std::size_t n = closes.size();
    std::vector<std::uint8_t> out(n, 0);
    // With lookback >= n, no bar i < n meets i >= lookback, so every bar stays 0.
    if (lookback < 0 || static_cast<std::uint64_t>(lookback) >= n) return out;  // no bar has a full window
    // A window of length 0, or highs or lows not as long as the closes, goes through the per-bar
    // rescan with its bound checks.
    if (lookback == 0 || highs.size() != n || lows.size() != n) {
        for (std::size_t i = 0; i < n; ++i) out[i] = is_consolidating(highs, lows, closes, i, lookback, threshold);
        return out;
    }
    // From bar lookback on the windows are full, and the sliding extremes skip NaN values and
    // give -inf / +inf for a window without numbers, exactly as the rescan does.
    const auto period = static_cast<std::size_t>(lookback);
    // One window maximum and one minimum per bar, filled by the rolling helpers.
    std::vector<double> hi(n), lo(n);
    indicators_core::utils::rolling::window_max_into(highs, period, hi.data());
    indicators_core::utils::rolling::window_min_into(lows, period, lo.data());
    // Starts at bar `period` to match the i >= lookback rule of is_consolidating; closes[i] is
    // read directly because all three series have n bars here.
    for (std::size_t i = period; i < n; ++i) out[i] = threshold >= (hi[i] - lo[i]) / closes[i];
    return out;
}

std::int8_t pattern_value_to_signal(double value) {
    // NaN fails both comparisons and gives 0; 0.5 exactly gives 0, 0.51 gives 1.
    if (value > 0.5) return 1;
    if (value < -0.5) return -1;
    return 0;
}

}  // namespace strategies_core::utils::signals
