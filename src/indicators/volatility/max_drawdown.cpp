#include "indicators/volatility/max_drawdown.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

namespace indicators_core::volatility::max_drawdown {
namespace {

// Walking a window oldest value first, the peak so far rises at its records (values greater
// than all before them in the window) and stays level between them, so the window's largest
// decline is the largest of the declines of its record segments: each record's peak against
// the lowest value before the next record (or up to the window's end for the last one). For a
// peak above 0, (peak - v) / peak can only grow as v falls, in floating point too (both steps
// are correctly rounded, so monotonic), so the segment's lowest value gives its largest
// decline; a peak of +0 gives infinity for any negative value and 0 / 0 otherwise, which the
// lowest value gives as well; a negative peak or -0 never gives a decline above 0. The results
// are the window walk's to the bit, in O(n log n) instead of O(n * period):
// - a record segment that ends inside the window is complete: its decline is known from the
//   bar its next greater value arrives, and it counts for the windows that start after the
//   record's previous greater-or-equal value and no later than the record itself (a heap of
//   such declines, dropped once their record has left the window);
// - the last segment runs from the window's first maximum to its end: a deque of maxima finds
//   that record and a deque of minima the lowest value after it.

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

inline double decline(double peak, double value) { return (peak - value) / peak; }

// A fixed-capacity ring with deque operations; never holds more than its capacity.
template <class T>
class Ring {
public:
    explicit Ring(std::size_t capacity) : buf_(capacity), mask_(capacity - 1) {}
    bool empty() const { return head_ == tail_; }
    T& front() { return buf_[head_ & mask_]; }
    T& back() { return buf_[(tail_ - 1) & mask_]; }
    void push_back(const T& x) { buf_[tail_++ & mask_] = x; }
    void pop_back() { --tail_; }
    void pop_front() { ++head_; }

private:
    std::vector<T> buf_;
    std::size_t mask_, head_ = 0, tail_ = 0;
};

// A value still waiting for its next greater value, with the bar after its previous greater-or-
// equal value (0 when there is none in reach) and the lowest value from it up to the next
// waiting value (up to the current bar for the newest).
struct Waiting {
    std::size_t at;
    std::size_t after_previous;
    double low;
};

}  // namespace

error::Result<void> max_drawdown_into(View values, std::size_t period, double* out) {
    using error::IndicatorError;
    if (period == 0) return std::unexpected(IndicatorError::invalid_period(0));
    const std::size_t n = values.size();
    if (first_non_finite(values) != n) return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));
    std::fill_n(out, n, 0.0);
    const std::size_t p = period;
    if (p == 1 || p > n) return {};  // a single value declines from nothing; no full window

    const double* v = values.data();
    // Every structure holds positions of the last p bars only (plus the newest).
    const std::size_t cap = std::bit_ceil(p + 2);
    Ring<Waiting> waiting(cap);
    Ring<std::size_t> maxima(cap), minima(cap);
    // Complete segments by decline; stale entries (record left the window) dropped when on top.
    std::priority_queue<std::pair<double, std::size_t>> complete;
    // Complete segments that count only from a later bar, keyed by that bar (mod cap), chained
    // through their record's slot (mod cap).
    std::vector<std::size_t> due_head(cap, kNone), due_next(cap);
    std::vector<double> due_decline(cap);

    for (std::size_t j = 0; j < n; ++j) {
        const double x = v[j];
        // Records whose next greater value is x: their segments end at j - 1.
        while (!waiting.empty() && v[waiting.back().at] < x) {
            const Waiting w = waiting.back();
            waiting.pop_back();
            if (!waiting.empty()) waiting.back().low = std::min(waiting.back().low, w.low);
            if (j - w.at > p - 1) continue;  // longer than a window
            const double d = decline(v[w.at], w.low);
            if (!(d > 0.0)) continue;
            // It counts once its previous greater-or-equal value has left the window.
            const std::size_t from = std::max(j, w.after_previous + p - 1);
            if (from >= n) continue;
            if (from == j) {
                complete.emplace(d, w.at);
            } else {
                const std::size_t slot = w.at & (cap - 1);
                due_decline[slot] = d;
                due_next[slot] = due_head[from & (cap - 1)];
                due_head[from & (cap - 1)] = w.at;
            }
        }
        // A waiting value whose next greater value can no longer fall in one window with it.
        while (!waiting.empty() && j - waiting.front().at >= p) waiting.pop_front();
        waiting.push_back({j, waiting.empty() ? 0 : waiting.back().at + 1, x});
        for (std::size_t at = due_head[j & (cap - 1)]; at != kNone; at = due_next[at & (cap - 1)])
            complete.emplace(due_decline[at & (cap - 1)], at);
        due_head[j & (cap - 1)] = kNone;

        while (!maxima.empty() && v[maxima.back()] < x) maxima.pop_back();  // keeps the first of equals
        maxima.push_back(j);
        while (!minima.empty() && v[minima.back()] >= x) minima.pop_back();
        minima.push_back(j);
        if (j + 1 < p) continue;

        const std::size_t start = j + 1 - p;
        while (!complete.empty() && complete.top().second < start) complete.pop();
        while (maxima.front() < start) maxima.pop_front();
        const std::size_t record = maxima.front();
        while (minima.front() < record) minima.pop_front();
        double m = complete.empty() ? 0.0 : complete.top().first;
        const double last = decline(v[record], v[minima.front()]);
        if (last > m) m = last;
        out[j] = m * 100.0;
    }
    return {};
}

error::SeriesResult max_drawdown(View values, std::size_t period) {
    return error::series_filled(values.size(), [&](double* out) { return max_drawdown_into(values, period, out); });
}

}  // namespace indicators_core::volatility::max_drawdown
