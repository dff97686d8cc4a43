// Window maxima and minima in one pass with a monotonic deque of positions.
#include <cmath>
#include <limits>

#include "indicators/primitives.h"

namespace indicators_core {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Extreme of the up-to-p values ending at each position, as the scan "start from the current
// value, take an older value only when strictly better" defines it: a NaN current value gives
// NaN, other NaNs are skipped, and among equal extremes the current value wins, else the
// oldest. `better(a, b)` is the strict comparison (a > b for the maximum).
//
// The usual case runs with one tracked position (the oldest best value in the window) and
// rescans the window only when that position leaves it. A series that makes rescans costly
// (a steady trend against the extreme) hands over to a monotonic deque, which bounds the
// whole call to O(n).
template <class Better>
void deque_extreme(View v, std::size_t p, Better better, std::size_t from, Series& out) {
    const std::size_t n = v.size();
    std::vector<std::size_t> dq(n - from + p);  // every position enters at most once
    std::size_t head = 0, tail = 0;
    auto push = [&](std::size_t k) {
        // Keep equal older values: the oldest of several equal extremes must stay in front.
        while (head < tail && better(v[k], v[dq[tail - 1]])) --tail;
        dq[tail++] = k;
    };
    for (std::size_t k = from >= p ? from - p + 1 : 0; k < from; ++k)
        if (!std::isnan(v[k])) push(k);
    for (std::size_t i = from; i < n; ++i) {
        if (head < tail && dq[head] + p <= i) ++head;
        const double x = v[i];
        if (std::isnan(x)) {
            out[i] = NaN;
            continue;
        }
        push(i);
        const double front = v[dq[head]];
        out[i] = better(front, x) ? front : x;
    }
}

// Oldest position in [lo, hi) holding the best non-NaN value, or `none`. The value is folded
// with four independent accumulators (NaN never wins a strict comparison, so it is skipped);
// the position is then the first one holding that value.
template <class Better>
std::size_t best_in(View v, std::size_t lo, std::size_t hi, Better better, double worst, std::size_t none) {
    double b0 = worst, b1 = worst, b2 = worst, b3 = worst;
    std::size_t k = lo;
    for (; k + 4 <= hi; k += 4) {
        b0 = better(v[k], b0) ? v[k] : b0;
        b1 = better(v[k + 1], b1) ? v[k + 1] : b1;
        b2 = better(v[k + 2], b2) ? v[k + 2] : b2;
        b3 = better(v[k + 3], b3) ? v[k + 3] : b3;
    }
    for (; k < hi; ++k) b0 = better(v[k], b0) ? v[k] : b0;
    b0 = better(b1, b0) ? b1 : b0;
    b2 = better(b3, b2) ? b3 : b2;
    b0 = better(b2, b0) ? b2 : b0;
    for (k = lo; k < hi; ++k)
        if (v[k] == b0) return k;
    return none;
}

template <class Better>
Series window_extreme(View v, std::size_t p, Better better, double worst) {
    const std::size_t n = v.size();
    Series out(n);
    if (p == 0) p = 1;
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t best = none;  // oldest position of the best non-NaN value in the window
    double best_value = worst;  // v[best], kept apart so the loop does not wait on a load
    std::size_t budget = 4 * n + 64;  // rescan work allowed before the deque takes over
    for (std::size_t i = 0; i < n; ++i) {
        if (best + p <= i && best != none) {
            if (budget < p) {
                deque_extreme(v, p, better, i, out);
                return out;
            }
            budget -= p;
            best = best_in(v, i + 1 - p, i, better, worst, none);
            best_value = best == none ? worst : v[best];
        }
        const double x = v[i];
        if (std::isnan(x)) {
            out[i] = NaN;
            continue;
        }
        const bool take = best == none || better(x, best_value);
        best = take ? i : best;
        best_value = take ? x : best_value;
        out[i] = better(best_value, x) ? best_value : x;
    }
    return out;
}

}  // namespace

namespace trend::moving_max {
Series moving_max_internal(View v, std::size_t p) {
    return window_extreme(v, p, [](double a, double b) { return a > b; }, -std::numeric_limits<double>::infinity());
}
}  // namespace trend::moving_max

namespace trend::moving_min {
Series moving_min_internal(View v, std::size_t p) {
    return window_extreme(v, p, [](double a, double b) { return a < b; }, std::numeric_limits<double>::infinity());
}
}  // namespace trend::moving_min

namespace utils::rolling {
// Full windows only; NaN values are ignored and a window of NaN alone gives negative infinity.
Series rolling_max(View v, std::size_t p) {
    const std::size_t n = v.size();
    Series out(n, NaN);
    if (p == 0 || p > n) return out;
    std::vector<std::size_t> dq(n);
    std::size_t head = 0, tail = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (head < tail && dq[head] + p <= i) ++head;
        const double x = v[i];
        if (!std::isnan(x)) {
            while (head < tail && x > v[dq[tail - 1]]) --tail;
            dq[tail++] = i;
        }
        if (i + 1 >= p) out[i] = head < tail ? v[dq[head]] : -std::numeric_limits<double>::infinity();
    }
    return out;
}
}  // namespace utils::rolling

}  // namespace indicators_core
