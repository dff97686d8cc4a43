#pragma once
// Bars since change: per bar, how many bars in a row the value has stayed unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "indicators/primitives.h"

namespace indicators_core::trend::since {

// Calls emit(i, count) for every position in order, count being the number of bars over which
// the value has stayed equal to the one before (floating-point equality: a NaN on either side
// counts as a change; position 0 counts 0). Emitting may overwrite values[i] itself.
template <class Emit>
void for_each_count(const double* values, std::size_t n, Emit emit) {
    if (n == 0) return;
    double before = values[0];  // read before emit may overwrite it
    emit(0, 0.0);
    // The count is the distance to the last bar that changed, that index chosen with a mask:
    // no branch on unpredictable data, and a short dependency from bar to bar. Counts are whole
    // numbers, exact in a double.
    std::size_t changed = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const double x = values[i];
        const std::size_t unchanged = -static_cast<std::size_t>(x == before);  // all ones or none
        changed = (changed & unchanged) | (i & ~unchanged);
        before = x;
        emit(i, static_cast<double>(static_cast<std::int64_t>(i - changed)));
    }
}

// 0 at bar 0 and at every bar whose value differs from the previous one (floating-point
// equality: NaN equals nothing, +0.0 equals -0.0); otherwise the previous count plus 1.
Series since(View values);

// Whether any of positions from..to-1 (from >= 1) holds the value of the position before it:
// two comparisons at a time into a mask (one SSE2 register), no branch on the data.
inline bool any_repeat(const double* values, std::size_t from, std::size_t to) {
    typedef double Pair __attribute__((vector_size(16)));
    typedef std::int64_t PairMask __attribute__((vector_size(16)));
    PairMask seen = {};
    std::size_t i = from;
    for (; i + 2 <= to; i += 2) {
        Pair now, before;
        std::memcpy(&now, values + i, sizeof now);
        std::memcpy(&before, values + i - 1, sizeof before);
        seen |= now == before;
    }
    bool any = (seen[0] | seen[1]) != 0;
    if (i < to) any = any || values[i] == values[i - 1];
    return any;
}

// The first bar of the run of equal values that ends at i (i >= 1), from the first bar of the
// run that ended at i - 1; chosen with a mask, as in for_each_count, since repeats and changes
// may alternate unpredictably.
inline std::size_t run_start(const double* values, std::size_t i, std::size_t previous) {
    const std::size_t same = -static_cast<std::size_t>(values[i] == values[i - 1]);  // all ones or none
    return (previous & same) | (i & ~same);
}

// The same count, for a loop that visits positions in ascending order without passing each
// through a callback: a window of m values ending at a position repeats one value when the
// count there is at least m - 1.
class Counter {
public:
    explicit Counter(const double* values) : values_(values) {}
    // The count at `position`, which must not be below the last position asked.
    std::size_t at(std::size_t position) {
        for (; at_ < position; ++at_) count_ = values_[at_ + 1] == values_[at_] ? count_ + 1 : 0;
        return count_;
    }

private:
    const double* values_;
    std::size_t at_ = 0, count_ = 0;
};

}  // namespace indicators_core::trend::since
