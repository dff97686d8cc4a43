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
template <class Better>
Series window_extreme(View v, std::size_t p, Better better) {
    const std::size_t n = v.size();
    Series out(n);
    if (p == 0) p = 1;
    std::vector<std::size_t> dq(n);  // every position enters at most once
    std::size_t head = 0, tail = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (head < tail && dq[head] + p <= i) ++head;
        const double x = v[i];
        if (std::isnan(x)) {
            out[i] = NaN;
            continue;
        }
        // Keep equal older values: the oldest of several equal extremes must stay in front.
        while (head < tail && better(x, v[dq[tail - 1]])) --tail;
        dq[tail++] = i;
        const double front = v[dq[head]];
        out[i] = better(front, x) ? front : x;
    }
    return out;
}

}  // namespace

namespace trend::moving_max {
Series moving_max_internal(View v, std::size_t p) {
    return window_extreme(v, p, [](double a, double b) { return a > b; });
}
}  // namespace trend::moving_max

namespace trend::moving_min {
Series moving_min_internal(View v, std::size_t p) {
    return window_extreme(v, p, [](double a, double b) { return a < b; });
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
