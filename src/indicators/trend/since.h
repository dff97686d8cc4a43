#pragma once
// Bars since change: per bar, how many bars in a row the value has stayed unchanged.
#include <cstdint>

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

}  // namespace indicators_core::trend::since
