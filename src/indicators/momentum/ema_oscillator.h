#pragma once
// The shape MACD and the percentage price and volume oscillators share: a line built from a
// fast and a slow exponential moving average, a signal line that is the exponential moving
// average of that line from its first number on, and the histogram, line minus signal.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "indicators/internal/exact_sum.h"
#include "indicators/internal/stages.h"
#include "indicators/primitives.h"

namespace indicators_core::momentum::ema_oscillator {

struct Periods {
    std::size_t fast, slow, signal;
};

// The weights of an exponential average of period p, as its stage computes them.
struct Weights {
    explicit Weights(std::size_t p) : a(2.0 / static_cast<double>(p + 1)), keep(1.0 - a) {}
    double a, keep;
};

// What one pass saw of the values it read and the numbers it wrote.
struct Seen {
    bool finite_values;   // no value is NaN or infinite
    bool finite_results;  // every position is a number or the quiet NaN of a warm-up
};

// Writes the line, the signal and the histogram, values.size() each, in one pass: the three
// average recursions are independent of each other within a bar and overlap. The pass also
// tells whether the values were all finite and whether it wrote any infinity (or a NaN of its
// own arithmetic), so that callers need no scan of their own over the values or the results.
//
// `line(F, S)` turns the two averages of a bar into the oscillator's value. Each average is
// `ema_internal` of the values: NaN before its period, seeded with the mean of the first
// `period` values, NaN from the seed on when the seed window holds a NaN and from any later NaN
// on; a NaN first value therefore makes every line NaN. A period of 0 or one longer than the
// series gives an average of NaN throughout (the stage never seeds).
//
// `exact_zero_slow_seed`: for a line that divides by the slow average. When the slow seed
// window sums to exactly 0, the ordered sum may leave a rounding residue (1e16 + 1 - 1e16 - 1
// gives -1); the slow average is then seeded with 0.0, its exact value, so the line gives its
// zero result there and while the values stay 0, instead of a quotient of the residue.
template <class Line>
Seen ema_oscillator_into(View values, Periods p, bool exact_zero_slow_seed, Line line, double* out_line,
                         double* out_signal, double* out_histogram) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const std::size_t n = values.size();
    if (n == 0) return {true, true};
    if (std::isnan(values[0])) {  // in every seed window: both averages NaN throughout
        for (std::size_t i = 0; i < n; ++i) out_line[i] = out_signal[i] = out_histogram[i] = nan;
        return {false, true};
    }
    const double* v = values.data();
    // Feeding the slow average zeros for its seed window seeds it with exactly 0.0.
    std::size_t zero_fed = 0;
    if (exact_zero_slow_seed && p.slow > 0 && p.slow <= n && internal::exact_sum::sums_to_zero(v, p.slow))
        zero_fed = p.slow;

    internal::stages::EmaStage fast(p.fast), slow(p.slow), signal(p.signal);
    auto write = [&](std::size_t i, double l, double g) {
        out_line[i] = l;
        out_signal[i] = g;
        out_histogram[i] = l - g;  // NaN when either is
    };
    // x * 0.0 is NaN exactly when x is NaN or infinite; sums of such products tell whether any
    // term was, beside the recursions and without a branch.
    double values_check = 0.0, results_check = 0.0;
    std::size_t i = 0;
    // Until all three averages are seeded. The signal stage passes over the line's leading NaNs
    // and seeds from its first number. A stage's warm-up NaN is the quiet NaN itself, and it
    // passes through the line and the histogram as it is; any other NaN written here, or an
    // infinity, came from arithmetic that overflowed.
    const auto warm_up_value = [quiet = std::bit_cast<std::uint64_t>(nan)](double x) {
        return std::isfinite(x) || std::bit_cast<std::uint64_t>(x) == quiet;
    };
    for (; i < n && !(fast.seeded() && slow.seeded() && signal.seeded()); ++i) {
        const double l = line(fast.push(v[i]), slow.push(i < zero_fed ? 0.0 : v[i]));
        const double g = signal.push(l);
        write(i, l, g);
        values_check = values_check + v[i] * 0.0;
        if (!warm_up_value(l) || !warm_up_value(g) || !warm_up_value(l - g)) results_check = nan;
    }
    // Then the three recursions alone, their state in registers. From here on every position is
    // computed, and the histogram is a number only where the line and the signal are. A NaN or
    // infinite value makes both averages NaN or infinite for good, and so the line NaN (a
    // difference or quotient of two such averages) and every histogram value from there on: the
    // histogram's check covers the values too, and only when it fails are they scanned to tell
    // a non-finite value from an overflow.
    const std::size_t steady = i;
    double f = fast.value(), s = slow.value(), g = signal.value();
    const Weights wf(p.fast), ws(p.slow), wg(p.signal);
    for (; i < n; ++i) {
        const double x = v[i];
        f = f * wf.keep + x * wf.a;
        s = s * ws.keep + x * ws.a;
        const double l = line(f, s);
        g = g * wg.keep + l * wg.a;
        write(i, l, g);
        results_check = results_check + (l - g) * 0.0;
    }
    const bool finite_results = !std::isnan(results_check);
    const bool finite_values =
        !std::isnan(values_check) && (finite_results || first_non_finite(values.subspan(steady)) == n - steady);
    return {finite_values, finite_values && finite_results};
}

// ((F - S) / S) * 100 in that order, 0.0 where S is 0.0 (a NaN S or F gives NaN).
inline double percent_of_slow(double f, double s) { return s == 0.0 ? 0.0 : ((f - s) / s) * 100.0; }

}  // namespace indicators_core::momentum::ema_oscillator
