#include "indicators/trend/adx.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "indicators/internal/clones.h"
#include "indicators/trend/nan_skipping.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::adx {

namespace {

// `keep ? v : 0.0` without a branch: the directional moves of real data are unpredictable.
inline double kept_or_zero(bool keep, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bits &= -static_cast<std::uint64_t>(keep);
    std::memcpy(&v, &bits, sizeof bits);
    return v;
}

struct Moves {
    double range, plus, minus;
};

// The indicator's own true range and directional movement of bar i; bar 0 has its high-low
// range and no movement.
inline Moves moves_at(const double* highs, const double* lows, const double* closes, std::size_t i) {
    if (i == 0) return {highs[0] - lows[0], 0.0, 0.0};
    // A NaN candidate is passed over.
    const double prev_close = closes[i - 1];
    const double range =
        nan_skipping::max_of(highs[i] - lows[i], std::fabs(highs[i] - prev_close), std::fabs(lows[i] - prev_close));
    const double up = highs[i] - highs[i - 1];
    const double down = lows[i - 1] - lows[i];
    // A NaN move fails both comparisons and counts as no movement.
    return {range, kept_or_zero((up > 0) & (up > down), up), kept_or_zero((down > 0) & (down > up), down)};
}

struct Indicators {
    double plus_di, minus_di, dx;
};

// +DI, -DI and DX of one bar from its smoothed range and movements. A zero, negative or NaN
// smoothed range leaves both indicators at 0, and so DX.
inline Indicators indicators_of(double range, double plus, double minus) {
    double plus_di = 0.0, minus_di = 0.0;
    if (range > 0) {
        plus_di = (plus / range) * 100.0;
        minus_di = (minus / range) * 100.0;
    }
    const double sum = plus_di + minus_di;
    const double dx = sum > 0 ? (std::fabs(plus_di - minus_di) / sum) * 100.0 : 0.0;
    return {plus_di, minus_di, dx};
}

// Bars [from, to): the smoothed movements waiting in `plus` and `minus` and the smoothed
// range waiting in `dx` replaced by +DI, -DI and DX, as indicators_of gives them. None of
// this is part of a recurrence, so four bars share each division instruction.
HEXLORIN_CLONES void indicators_over(double* plus, double* minus, double* dx, std::size_t from, std::size_t to) {
    using v4d = double __attribute__((vector_size(32)));
    using v4u = std::uint64_t __attribute__((vector_size(32)));
    const v4d zero = {}, hundred = {100.0, 100.0, 100.0, 100.0};
    const v4u magnitude = ~v4u{} >> 1;
    std::size_t i = from;
    for (; i + 4 <= to; i += 4) {
        v4d range, up, down;
        std::memcpy(&range, dx + i, sizeof range);
        std::memcpy(&up, plus + i, sizeof up);
        std::memcpy(&down, minus + i, sizeof down);
        const auto positive = range > zero;
        const v4d plus_di = positive ? (up / range) * hundred : zero;
        const v4d minus_di = positive ? (down / range) * hundred : zero;
        const v4d sum = plus_di + minus_di;
        const v4d distance = (v4d)((v4u)(plus_di - minus_di) & magnitude);
        const v4d d = sum > zero ? (distance / sum) * hundred : zero;
        std::memcpy(plus + i, &plus_di, sizeof plus_di);
        std::memcpy(minus + i, &minus_di, sizeof minus_di);
        std::memcpy(dx + i, &d, sizeof d);
    }
    for (; i < to; ++i) {
        const Indicators r = indicators_of(dx[i], plus[i], minus[i]);
        plus[i] = r.plus_di;
        minus[i] = r.minus_di;
        dx[i] = r.dx;
    }
}

// Running sums s[0 .. n) replaced by the means s[i] / (i + 1), four at a time.
HEXLORIN_CLONES void means_from_sums(double* s, std::size_t n) {
    using v4d = double __attribute__((vector_size(32)));
    v4d count = {1.0, 2.0, 3.0, 4.0};
    const v4d four = {4.0, 4.0, 4.0, 4.0};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4, count += four) {
        v4d sums;
        std::memcpy(&sums, s + i, sizeof sums);
        sums = sums / count;
        std::memcpy(s + i, &sums, sizeof sums);
    }
    for (; i < n; ++i) s[i] = s[i] / static_cast<double>(i + 1);
}

}  // namespace

error::Result<void> adx_into(View highs, View lows, View closes, const std::optional<ADXConfig>& config,
                             double* plus_di, double* minus_di, double* adx) {
    using error::IndicatorError;
    const std::size_t p = config ? config->period.value_or(14) : 14;
    const std::size_t n = highs.size();

    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));
    if (n <= p)
        return std::unexpected(IndicatorError::invalid_input("Not enough data points. Need at least " +
                                                             std::to_string(p + 1) + ", got " + std::to_string(n)));

    const double* h = highs.data();
    const double* l = lows.data();
    const double* c = closes.data();
    // Four Wilder averages: of the true range and of both directional movements, and of DX,
    // which comes from the first three. Each is the mean of the values so far for the first
    // p bars, then (previous * (p - 1) + value) / p.
    // The first p bars: running sums, then every mean divided at once (no division is part of
    // a recurrence here), the indicators, and the same for DX.
    double range_sum = 0.0, plus_sum = 0.0, minus_sum = 0.0;
    for (std::size_t i = 0; i < p; ++i) {
        const Moves m = moves_at(h, l, c, i);
        range_sum = range_sum + m.range;
        plus_sum = plus_sum + m.plus;
        minus_sum = minus_sum + m.minus;
        adx[i] = range_sum;
        plus_di[i] = plus_sum;
        minus_di[i] = minus_sum;
    }
    for (double* sums : {adx, plus_di, minus_di}) means_from_sums(sums, p);
    double range = adx[p - 1], plus = plus_di[p - 1], minus = minus_di[p - 1];
    indicators_over(plus_di, minus_di, adx, 0, p);
    double dx_sum = 0.0;
    for (std::size_t i = 0; i < p; ++i) adx[i] = dx_sum = dx_sum + adx[i];
    means_from_sums(adx, p);
    double smoothed_dx = adx[p - 1];

    // From bar p on, a block of bars at a time: the three averages of the moves (their values
    // parked in the result buffers), then the indicators of the whole block, then the DX
    // average. The DX average of one block runs in the same loop as the move averages of the
    // next, so the four recurrences, each waiting on its own division, overlap.
    const double pm1 = static_cast<double>(p - 1), pd = static_cast<double>(p);
    auto smooth_moves = [&](std::size_t i) {
        const Moves m = moves_at(h, l, c, i);
        range = (range * pm1 + m.range) / pd;
        plus = (plus * pm1 + m.plus) / pd;
        minus = (minus * pm1 + m.minus) / pd;
        adx[i] = range;
        plus_di[i] = plus;
        minus_di[i] = minus;
    };
    auto smooth_dx = [&](std::size_t i) {
        smoothed_dx = (smoothed_dx * pm1 + adx[i]) / pd;
        adx[i] = smoothed_dx;
    };
    constexpr std::size_t block = 8;
    std::size_t from = p, to = std::min(n, p + block);
    for (std::size_t i = from; i < to; ++i) smooth_moves(i);
    indicators_over(plus_di, minus_di, adx, from, to);
    while (to < n) {
        // Only the last block is short, so the next block is never longer than this one.
        const std::size_t done = from, done_size = to - from;
        from = to;
        to = std::min(n, from + block);
        std::size_t j = 0;
        for (; j < to - from; ++j) {
            smooth_moves(from + j);
            smooth_dx(done + j);
        }
        for (; j < done_size; ++j) smooth_dx(done + j);
        indicators_over(plus_di, minus_di, adx, from, to);
    }
    for (std::size_t i = from; i < to; ++i) smooth_dx(i);
    return {};
}

error::Result<ADXResult> adx(View highs, View lows, View closes, const std::optional<ADXConfig>& config) {
    const std::size_t n = highs.size();
    return error::filled(ADXResult{Series(n), Series(n), Series(n)}, [&](ADXResult& r) {
        return adx_into(highs, lows, closes, config, r.plus_di.data(), r.minus_di.data(), r.adx.data());
    });
}

}  // namespace indicators_core::trend::adx
