#include "indicators/patterns/cup_and_handle.h"

#include <cmath>
#include <deque>

#include "indicators/patterns/helpers.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::cup_and_handle {

namespace {

// The extreme of a window that only moves forward, by a monotonic deque (amortised O(1) per
// bar): the highest value, the latest bar on ties (or the lowest, `lowest`). NaN values never
// enter. A window that moves back is rebuilt, so any sequence of spans gives the right answer.
class ForwardExtreme {
public:
    ForwardExtreme(View values, bool lowest) : v_(values), lowest_(lowest) {}

    // The bar holding the extreme of bars first..last (first <= last < size), or nullopt when
    // every one of them is NaN.
    std::optional<std::size_t> of(std::size_t first, std::size_t last) {
        if (first < first_ || last + 1 < next_) {
            queue_.clear();
            next_ = first;
        }
        first_ = first;
        if (next_ < first) next_ = first;
        for (; next_ <= last; ++next_) {
            const double x = v_[next_];
            if (std::isnan(x)) continue;
            // A later equal value displaces an earlier one: ties go to the latest bar.
            while (!queue_.empty() && (lowest_ ? v_[queue_.back()] >= x : v_[queue_.back()] <= x)) queue_.pop_back();
            queue_.push_back(next_);
        }
        while (!queue_.empty() && queue_.front() < first) queue_.pop_front();
        if (queue_.empty()) return std::nullopt;
        return queue_.front();
    }

private:
    View v_;
    bool lowest_;
    std::deque<std::size_t> queue_;
    std::size_t first_ = 0, next_ = 0;  // the last span's first bar; the next bar to enter
};

}  // namespace

error::SeriesResult cup_and_handle(View opens, View highs, View lows, View closes, std::optional<double> cup_depth,
                                   std::optional<double> handle_retracement,
                                   std::optional<std::uint32_t> min_duration) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const double cd = cup_depth.value_or(0.15), hr = handle_retracement.value_or(0.3);
    const std::uint64_t duration = min_duration.value_or(20), half = duration / 2, quarter = duration / 4;
    const std::uint64_t n = opens.size();
    Series out(n, 0.0);
    if (n < duration || half == 0) return out;

    const helpers::Indices bottoms = helpers::find_troughs_internal(lows, 5);
    const helpers::BreakoutScan scan(closes, false);
    // Every span below moves forward as the bottom t rises (the right rim too: it is the latest
    // highest bar of a forward-moving span), so each deque does O(n) work over the whole call.
    ForwardExtreme left_rim(highs, false), right_rim(highs, false), handle_high(highs, false), handle_low(lows, true);
    // A span without a finite value has no rim or handle level, as one of NaN alone has none.
    const helpers::FiniteSpans finite_highs(highs), finite_lows(lows);
    for (const std::uint64_t t : bottoms) {
        if (t < half || t > n - half) continue;
        const std::optional<std::size_t> left = left_rim.of(t - half, t - 1);
        if (!left || !finite_highs.any(t - half, t - 1)) continue;
        const std::uint64_t right_end = std::min(t + half, n);  // exclusive
        if (t + 1 >= right_end) continue;
        const std::optional<std::size_t> rim_bar = right_rim.of(t + 1, right_end - 1);
        if (!rim_bar || !finite_highs.any(t + 1, right_end - 1)) continue;
        const std::uint64_t r = *rim_bar;
        const double rim = (highs[*left] + highs[r]) / 2.0;
        const double depth = (rim - lows[t]) / rim;
        if (depth < cd) continue;  // a NaN depth does not skip

        const std::uint64_t end = std::min(r + quarter + 1, n - 1);
        if (end < r + 6) continue;  // fewer than 6 handle bars, also when cut short by the series end
        const std::optional<std::size_t> hh = handle_high.of(r + 1, end), hl = handle_low.of(r + 1, end);
        if (!hh || !hl || !finite_highs.any(r + 1, end) || !finite_lows.any(r + 1, end)) continue;
        const double side = highs[r] - lows[t];
        if (side <= 0.0) continue;
        if ((highs[r] - lows[*hl]) / side > hr) continue;  // a NaN retracement does not skip

        const std::size_t m = scan.first_beyond(end + 1, highs[*hh]);
        if (m < n) out[m] = 1.0;
    }
    return out;
}

}  // namespace indicators_core::patterns::cup_and_handle
