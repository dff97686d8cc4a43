// Window maxima and minima in O(n), without branches on the data.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "indicators/internal/pick.h"
#include "indicators/primitives.h"

namespace indicators_core {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Extreme of the up-to-p values ending at each position, as the scan "start from the current
// value, take an older value only when strictly better" defines it: a NaN current value gives
// NaN, other NaNs are skipped, and among equal extremes the current value wins, else the
// oldest. `Order::pick(a, b)` takes a only when strictly better (a > b for the maximum) and
// `Order::worst` is the value nothing is worse than.
//
// Branch-free O(n) in blocks of p: every full window is the suffix of one block joined with the
// prefix of the next. A block's prefix and suffix are built in the same loop, and the blocks
// are split into two halves run side by side, so four dependency chains overlap. NaN needs no
// test: it never wins a comparison, so it never enters a prefix or suffix, and a NaN current
// value is kept by the final choice.
//
// With `KeepCurrent` false the final choice is left out: the result is the extreme of the
// window's non-NaN values alone (`worst` when it holds none).
//
// `Out::put(i, extreme)` takes the extreme of the window ending at position i, in no set order.
template <class Order, bool KeepCurrent, class Out>
class WindowExtreme {
    using T = typename Order::T;  // the value of a position: a double, or lanes of several

public:
    WindowExtreme(const double* x, Out out, std::size_t p) : x_(x), out_(out), p_(p) {}

    // One block of the extreme: positions [s, s + len) given the suffix extremes of the block
    // before it (`prev[j]` = extreme of positions j.. of that block, `prev[p]` = worst); writes
    // this block's own suffix extremes into `next` when it is full.
    void block(std::size_t s, std::size_t len, const T* prev, T* next) const {
        T pre = Order::worst(), suf = Order::worst();
        for (std::size_t j = 0; j < len; ++j) {
            const T x = Order::load(x_ + s + j);
            pre = Order::pick(x, pre);
            out_.put(s + j, finish(Order::pick(pre, prev[j + 1]), x));
            if (len == p_) {
                const std::size_t b = p_ - 1 - j;
                suf = Order::pick(suf, Order::pick(Order::load(x_ + s + b), Order::worst()));
                next[b] = suf;
            }
        }
    }

    // Two full blocks at once (independent chains overlap).
    void block_pair(std::size_t s1, const T* prev1, T* next1, std::size_t s2, const T* prev2, T* next2) const {
        const double *x1 = x_ + s1, *x2 = x_ + s2;
        T pre1 = Order::worst(), suf1 = Order::worst(), pre2 = Order::worst(), suf2 = Order::worst();
        for (std::size_t j = 0, b = p_ - 1; j < p_; ++j, --b) {
            const T y1 = Order::load(x1 + j), y2 = Order::load(x2 + j);
            pre1 = Order::pick(y1, pre1);
            pre2 = Order::pick(y2, pre2);
            out_.put(s1 + j, finish(Order::pick(pre1, prev1[j + 1]), y1));
            out_.put(s2 + j, finish(Order::pick(pre2, prev2[j + 1]), y2));
            suf1 = Order::pick(suf1, Order::pick(Order::load(x1 + b), Order::worst()));
            suf2 = Order::pick(suf2, Order::pick(Order::load(x2 + b), Order::worst()));
            next1[b] = suf1;
            next2[b] = suf2;
        }
    }

    // Suffix extremes of the full block at s.
    void suffix(std::size_t s, T* next) const {
        T suf = Order::worst();
        for (std::size_t b = p_; b-- > 0;) {
            suf = Order::pick(suf, Order::pick(Order::load(x_ + s + b), Order::worst()));
            next[b] = suf;
        }
    }

private:
    static T finish(T window, T current) {
        if constexpr (KeepCurrent) return Order::pick(window, current);
        else return window;
    }

    const double* x_;
    Out out_;
    std::size_t p_;
};

// The plain output: one array of extremes.
struct ToArray {
    double* o;
    void put(std::size_t i, double extreme) const { o[i] = extreme; }
};

template <class Order, bool KeepCurrent = true, class Out = ToArray>
void window_extreme(View v, std::size_t p, Out out) {
    using T = typename Order::T;
    const std::size_t n = v.size();
    if constexpr (KeepCurrent) {
        if (p <= 1) {  // the window is the current value alone
            for (std::size_t i = 0; i < n; ++i) out.put(i, Order::load(v.data() + i));
            return;
        }
    }
    if (n == 0) return;
    p = std::max<std::size_t>(1, std::min(p, n));  // a longer window holds the same values: all from 0
    const WindowExtreme<Order, KeepCurrent, Out> k(v.data(), out, p);
    // Suffix buffers; entry p stays `worst`, and the block before the first one is all `worst`.
    // Short windows keep them on the stack: no allocation for the common periods.
    constexpr std::size_t on_stack = 64;
    T local[4 * (on_stack + 1)];
    std::vector<T> heap;
    T* buf = local;
    if (p > on_stack) {
        heap.resize(4 * (p + 1));
        buf = heap.data();
    }
    std::fill_n(buf, 4 * (p + 1), Order::worst());
    T *prev1 = buf, *next1 = prev1 + (p + 1), *prev2 = next1 + (p + 1), *next2 = prev2 + (p + 1);
    const std::size_t blocks = (n + p - 1) / p;
    const std::size_t half = blocks / 2;
    std::size_t t = 0;  // first half: blocks [0, half); second half: blocks [half, blocks)
    if (half > 0 && (half + 1) * p <= n) {
        k.suffix((half - 1) * p, prev2);
        for (; t < half && (half + t + 1) * p <= n; ++t) {
            k.block_pair(t * p, prev1, next1, (half + t) * p, prev2, next2);
            std::swap(prev1, next1);
            std::swap(prev2, next2);
        }
    }
    for (std::size_t b = t; b < half; ++b) {  // what is left of the first half
        k.block(b * p, p, prev1, next1);
        std::swap(prev1, next1);
    }
    if (t > 0) std::swap(prev1, prev2);  // the second half continues from its own last block
    for (std::size_t b = half + t; b < blocks; ++b) {
        const std::size_t s = b * p;
        k.block(s, std::min(p, n - s), prev1, next1);
        std::swap(prev1, next1);
    }
}

// pick(a, b) is `a > b ? a : b` (b when either is NaN or on a tie), without a branch.
struct Greatest {
    using T = double;
    static T load(const double* x) { return *x; }
    static T pick(T a, T b) { return internal::greater_else(a, b); }
    static constexpr T worst() { return -std::numeric_limits<double>::infinity(); }
};
struct Least {
    using T = double;
    static T load(const double* x) { return *x; }
    static T pick(T a, T b) { return internal::less_else(a, b); }
    static constexpr T worst() { return std::numeric_limits<double>::infinity(); }
};

// The largest and, negated, the smallest of the same window as the two lanes of one maximum:
// -x > -y exactly when x < y, and negation is exact (signed zeros included), so the second lane
// is minus what Least gives, ties and NaN included. One pass does the work of two.
typedef double Lanes2 __attribute__((vector_size(16)));

// Both extremes and their midpoint, (largest + smallest) * 0.5, written as the pass finds them:
// the stores overlap the pass instead of following it.
struct ToChannel {
    double *upper, *middle, *lower;
    void put(std::size_t i, Lanes2 extremes) const {
        const double u = extremes[0], l = -extremes[1];
        upper[i] = u;
        lower[i] = l;
        middle[i] = (u + l) * 0.5;
    }
};
struct GreatestAndLeast {
    using T = Lanes2;
    static T load(const double* x) { return T{*x, -*x}; }
    static T pick(T a, T b) {
#if defined(__SSE2__)
        asm("maxpd %1, %0" : "+x"(a) : "x"(b));  // lane by lane: a = a > b ? a : b
        return a;
#else
        return a > b ? a : b;
#endif
    }
    static T worst() { return T{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}; }
};

}  // namespace

namespace trend::moving_max {
void moving_max_into(View v, std::size_t p, double* out) { window_extreme<Greatest>(v, p, ToArray{out}); }
Series moving_max_internal(View v, std::size_t p) { return series_from(v, p, moving_max_into); }
}  // namespace trend::moving_max

namespace trend::moving_min {
void moving_min_into(View v, std::size_t p, double* out) { window_extreme<Least>(v, p, ToArray{out}); }
Series moving_min_internal(View v, std::size_t p) { return series_from(v, p, moving_min_into); }
}  // namespace trend::moving_min

namespace utils::rolling {
namespace {
// Full windows only: NaN at positions 0 to p - 2 (every position when p is 0 or above n).
template <class Order>
void full_windows(View v, std::size_t p, double* out) {
    const std::size_t n = v.size();
    if (p == 0 || p > n) {
        std::fill_n(out, n, NaN);
        return;
    }
    window_extreme<Order, false>(v, p, ToArray{out});
    std::fill_n(out, p - 1, NaN);  // partial windows
}
}  // namespace

void rolling_max_into(View v, std::size_t p, double* out) { full_windows<Greatest>(v, p, out); }
void rolling_min_into(View v, std::size_t p, double* out) { full_windows<Least>(v, p, out); }
void window_max_into(View v, std::size_t p, double* out) { window_extreme<Greatest, false>(v, p, ToArray{out}); }
void window_min_into(View v, std::size_t p, double* out) { window_extreme<Least, false>(v, p, ToArray{out}); }
void window_channel_into(View v, std::size_t p, double* upper, double* middle, double* lower) {
    window_extreme<GreatestAndLeast, false>(v, p, ToChannel{upper, middle, lower});
}
Series rolling_max(View v, std::size_t p) { return series_from(v, p, rolling_max_into); }
Series rolling_min(View v, std::size_t p) { return series_from(v, p, rolling_min_into); }
}  // namespace utils::rolling

}  // namespace indicators_core
