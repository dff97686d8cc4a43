#include "indicators/trend/chained_averages.h"
#include "indicators/internal/clones.h"
#include "indicators/internal/stages.h"
#include "indicators/trend/period_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace indicators_core::trend {
namespace {

using internal::stages::EmaStage;
using internal::stages::RunningSum;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

template <class Primitive>
Series from_first_number(View x, std::size_t period, Primitive primitive) {
    std::size_t first = 0;
    while (first < x.size() && std::isnan(x[first])) ++first;
    Series out(x.size(), NaN);
    if (first == x.size()) return out;
    const Series tail = primitive(x.subspan(first), period);
    std::copy(tail.begin(), tail.end(), out.begin() + static_cast<std::ptrdiff_t>(first));
    return out;
}

// Three exponential averages in series over `values`, in one pass: emit(i, e1, e2, e3) is
// called for every bar i in order, with the first, second and third average at that bar.
// Once every stage is seeded, stage 2 runs one bar behind stage 1 and stage 3 two bars
// behind, so the three recurrences taken in one iteration do not wait on one another and
// their chains overlap. Each stage still sees its inputs in bar order, so every value is the
// one a stage-by-stage pass gives. Returns the first average's last value (NaN when it was
// never seeded).
template <class Emit>
double triple_ema(View values, std::size_t p, Emit emit) {
    const std::size_t n = values.size();
    EmaStage s1(p), s2(p), s3(p);
    std::size_t i = 0;
    for (; i < n && !s3.seeded(); ++i) {
        const double e1 = s1.push(values[i]);
        const double e2 = s2.push(e1);
        emit(i, e1, e2, s3.push(e2));
    }
    if (n - i < 2) {  // at most one bar left: no room to run the stages apart
        for (; i < n; ++i) {
            const double e1 = s1.step(values[i]);
            const double e2 = s2.step(e1);
            emit(i, e1, e2, s3.step(e2));
        }
        return s1.value();
    }
    // Entering each iteration: e1 and e2 of bar i, e1 of bar i + 1.
    double e1 = s1.step(values[i]);
    double e2 = s2.step(e1);
    double e1_next = s1.step(values[i + 1]);
    for (; i + 2 < n; ++i) {
        const double e3 = s3.step(e2);
        const double e2_next = s2.step(e1_next);
        const double e1_after = s1.step(values[i + 2]);
        emit(i, e1, e2, e3);
        e1 = e1_next;
        e2 = e2_next;
        e1_next = e1_after;
    }
    // Bars n-2 and n-1.
    emit(i, e1, e2, s3.step(e2));
    const double e2_last = s2.step(e1_next);
    emit(i + 1, e1_next, e2_last, s3.step(e2_last));
    return s1.value();
}

// The series out[i] = formula(e1, e2, e3) of the triple average, after the checks of
// `zero_period_or_non_finite` with their results and order, but with the scan for NaN and
// infinities left out where the pass proves the input finite: a NaN or infinity that enters
// the first average never leaves it (an infinity times keep stays infinite, or is NaN when
// keep is 0; NaN stays NaN), so a finite last value proves every value from the first number
// on finite, and a first value that is a number leaves no NaN before it. Anything else (a
// non-finite value, an overflow, a series too short to seed) is scanned.
template <class Formula>
error::Result<void> triple_ema_into(View values, std::size_t p, Formula formula, double* out) {
    if (p == 0) return std::unexpected(error::IndicatorError::invalid_period(0));
    const double last = triple_ema(
        values, p, [out, &formula](std::size_t i, double e1, double e2, double e3) { out[i] = formula(e1, e2, e3); });
    const bool proven_finite = std::isfinite(last) && !std::isnan(values.front());  // a finite last: not empty
    if (!proven_finite)
        if (auto e = zero_period_or_non_finite(false, values)) return std::unexpected(std::move(*e));
    return {};
}

// Every x[i] divided by d, four at a time in the AVX2 build (NaN stays the same NaN).
HEXLORIN_CLONES void divide_by(double* x, std::size_t n, double d) {
    for (std::size_t i = 0; i < n; ++i) x[i] = x[i] / d;
}

}  // namespace

namespace chained {
Series ema_from_first_number(View x, std::size_t period) {
    return from_first_number(x, period, internal::ema::ema_internal);
}
Series moving_sum_from_first_number(View x, std::size_t period) {
    return from_first_number(x, period, internal::moving_sum::moving_sum_internal);
}
}  // namespace chained

namespace dema {
error::Result<void> dema_into(View values, std::optional<std::uint32_t> period, double* out) {
    const std::size_t p = period.value_or(12);
    if (p == 0) return std::unexpected(error::IndicatorError::invalid_period(0));
    const std::size_t n = values.size();
    EmaStage s1(p), s2(p);
    std::size_t i = 0;
    for (; i < n && !s2.seeded(); ++i) {
        const double e1 = s1.push(values[i]);
        const double e2 = s2.push(e1);
        out[i] = std::isnan(e2) ? NaN : 2.0 * e1 - e2;
    }
    // Every stage seeded: the recursions alone, with the second average one bar behind the
    // first so that the two chains do not wait on each other; each still takes its inputs
    // in bar order.
    if (i < n) {
        const double a = 2.0 / static_cast<double>(p + 1), keep = 1.0 - a;
        double e1 = s1.value(), e2 = s2.value();
        e1 = e1 * keep + values[i] * a;  // bar i
        for (; i + 1 < n; ++i) {
            const double e1_next = e1 * keep + values[i + 1] * a;
            e2 = e2 * keep + e1 * a;
            out[i] = std::isnan(e2) ? NaN : 2.0 * e1 - e2;
            e1 = e1_next;
        }
        e2 = e2 * keep + e1 * a;
        out[i] = std::isnan(e2) ? NaN : 2.0 * e1 - e2;
        // A NaN or infinity that enters the first average never leaves it, so a finite last
        // value proves the input finite from the first number on.
        if (std::isfinite(e1) && !std::isnan(values.front())) return {};
    }
    if (auto e = zero_period_or_non_finite(false, values)) return std::unexpected(std::move(*e));
    return {};
}
error::SeriesResult dema(View values, std::optional<std::uint32_t> period) {
    return error::series_filled(values.size(), [&](double* out) { return dema_into(values, period, out); });
}
}  // namespace dema

namespace tema {
error::Result<void> tema_into(View values, std::optional<std::uint32_t> period, double* out) {
    return triple_ema_into(
        values, period.value_or(2), [](double e1, double e2, double e3) { return (3.0 * e1 - 3.0 * e2) + e3; }, out);
}
error::SeriesResult tema(View values, std::optional<std::uint32_t> period) {
    return error::series_filled(values.size(), [&](double* out) { return tema_into(values, period, out); });
}
}  // namespace tema

namespace tma {
error::Result<void> tma_into(View values, std::optional<std::uint32_t> period, double* out) {
    const std::size_t p = period.value_or(4);
    if (p == 0) return std::unexpected(error::IndicatorError::invalid_period(0));
    // The simple average over w2 of the simple average over w1, in one pass and without a
    // series in between: a block of bars at a time, the first average's running sums go into
    // a ring of its recent values and are divided four at a time; the second average takes
    // them a block later (its running sums go into the result, divided the same way), in the
    // same loop as the first average's next block, so the two running sums overlap. Every
    // value is the one the two simple averages give in turn.
    const std::size_t n = values.size();
    const std::size_t w1 = p / 2 + 1, w2 = p - p / 2;
    const double d1 = static_cast<double>(w1), d2 = static_cast<double>(w2);
    constexpr std::size_t block = 32;
    // The ring holds the block being written, the block being read and the w2 values before
    // it; a whole number of blocks, so no block wraps round.
    const std::size_t ring_size = std::min((w2 + 3 * block - 1) / block, (n + block - 1) / block) * block;
    std::vector<double> ring(ring_size);
    RunningSum first, second;
    std::size_t leaving = 0;   // ring position of the value leaving the second window
    std::size_t nan_seen = 0;  // non-zero once a NaN has entered the first window
    auto first_sum = [&](std::size_t i, double* slot) {
        first.enter(values[i]);
        nan_seen |= first.nans;
        if (i >= w1) first.leave(values[i - w1]);
        *slot = i + 1 >= w1 ? first.sum_or_nan() : NaN;
    };
    auto second_sum = [&](std::size_t i, const double* slot) {
        second.enter(*slot);
        if (i >= w2) {
            second.leave(ring[leaving]);
            if (++leaving == ring_size) leaving = 0;
        }
        out[i] = i + 1 >= w2 ? second.sum_or_nan() : NaN;
    };
    std::size_t from = 0, to = std::min(n, block);
    for (std::size_t i = from; i < to; ++i) first_sum(i, &ring[i]);
    divide_by(ring.data(), to - from, d1);
    while (to < n) {
        // Only the last block is short, so the next block is never longer than this one.
        const std::size_t done = from, done_size = to - from;
        from = to;
        to = std::min(n, from + block);
        double* next = ring.data() + from % ring_size;
        const double* current = ring.data() + done % ring_size;
        std::size_t j = 0;
        for (; j < to - from; ++j) {
            first_sum(from + j, next + j);
            second_sum(done + j, current + j);
        }
        for (; j < done_size; ++j) second_sum(done + j, current + j);
        divide_by(next, to - from, d1);
        divide_by(out + done, done_size, d2);
    }
    const double* current = ring.data() + (ring_size ? from % ring_size : 0);
    for (std::size_t j = 0; j < to - from; ++j) second_sum(from + j, current + j);
    divide_by(out + from, to - from, d2);
    // The finiteness check, with the scan left out where the pass proves the input finite:
    // every value enters the first window, a NaN is counted there, and a sum that an infinity
    // entered never becomes finite again (inf - inf and anything with NaN stay NaN). A finite
    // last sum without a NaN seen proves it; anything else (an overflow too) is scanned.
    const bool proven_finite = nan_seen == 0 && std::isfinite(first.sum);
    if (!proven_finite)
        if (auto e = zero_period_or_non_finite(false, values)) return std::unexpected(std::move(*e));
    return {};
}
error::SeriesResult tma(View values, std::optional<std::uint32_t> period) {
    return error::series_filled(values.size(), [&](double* out) { return tma_into(values, period, out); });
}
}  // namespace tma

namespace trix {
error::Result<void> trix_into(View values, std::optional<std::uint32_t> period, double* out) {
    // NaN where either average is missing, 0 where the earlier one is 0. The quotient is taken
    // on every bar and the result selected, which leaves the compiler free to go without branches.
    return triple_ema_into(
        values, period.value_or(4),
        [before = NaN](double, double, double e3) mutable {
            const double change = (e3 - before) / before;
            const double rate = before == 0.0 ? 0.0 : change;
            const double result = (std::isnan(e3) || std::isnan(before)) ? NaN : rate;
            before = e3;  // the triple average one bar earlier
            return result;
        },
        out);
}
error::SeriesResult trix(View values, std::optional<std::uint32_t> period) {
    return error::series_filled(values.size(), [&](double* out) { return trix_into(values, period, out); });
}
}  // namespace trix

namespace mass_index {
error::SeriesResult mass_index(View highs, View lows, std::optional<std::uint32_t> ema_period,
                               std::optional<std::uint32_t> mi_period) {
    using error::IndicatorError;
    const std::size_t n = highs.size();
    const std::size_t q = ema_period.value_or(9);
    const std::size_t m = mi_period.value_or(25);
    if (lows.size() != n)
        return std::unexpected(IndicatorError::length_mismatch(
            "Array at index 1 has length " + std::to_string(lows.size()) + ", expected " + std::to_string(n)));
    if (q == 0) return std::unexpected(IndicatorError::invalid_period(0));

    return error::series_filled(n, [&](double* out) -> error::Result<void> {
        mass_index_into(highs, lows, q, m, out);
        return {};
    });
}

// The whole chain in one pass, with no series in between: e1, the exponential average of
// high - low; e2, that of e1 from its first number; their ratio (NaN without e2, 0 where e2 is
// 0); and the running sum of the ratio over m bars from its first number (the first m - 1
// sums are the sums so far). The ratios still in the window are kept in a ring of m values.
void mass_index_into(View highs, View lows, std::size_t q, std::size_t m, double* out) {
    const std::size_t n = highs.size();
    if (n == 0) return;
    // e1 is seeded with the mean of the first q ranges, so a NaN first range leaves e1, and
    // everything after it, NaN throughout.
    if (std::isnan(highs[0] - lows[0])) {
        std::fill_n(out, n, NaN);
        return;
    }
    EmaStage s1(q), s2(q);
    std::vector<double> ring(std::min(m, n));
    std::size_t count = 0, slot = 0;  // ratios summed so far; ring slot of the oldest one
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double e1 = s1.push(highs[i] - lows[i]);
        const double e2 = s2.push(e1);
        const double ratio = std::isnan(e2) ? NaN : (e2 == 0.0 ? 0.0 : e1 / e2);
        if (count == 0 && std::isnan(ratio)) {  // before the first number
            out[i] = NaN;
            continue;
        }
        sum = sum + ratio;
        if (m == 0) {
            sum = sum - ratio;
        } else if (count >= m) {
            sum = sum - ring[slot];
            ring[slot] = ratio;
            if (++slot == m) slot = 0;
        } else {
            ring[count] = ratio;
        }
        ++count;
        out[i] = sum;
    }
}
}  // namespace mass_index

}  // namespace indicators_core::trend
