#pragma once
// Bars since change: per bar, how many bars in a row the value has stayed unchanged.
#include "indicators/primitives.h"

namespace indicators_core::trend::since {

// Calls emit(i, count) for every position in order, count being the number of bars over which
// the value has stayed equal to the one before (floating-point equality: a NaN on either side
// counts as a change; position 0 counts 0). Emitting may overwrite values[i] itself.
template <class Emit>
void for_each_count(const double* values, std::size_t n, Emit emit) {
    double count = 0.0;
    double before = n > 0 ? values[0] : 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = values[i];
        count = (i > 0 && x == before) ? count + 1.0 : 0.0;
        before = x;
        emit(i, count);
    }
}


// 0 at bar 0 and at every bar whose value differs from the previous one (floating-point
// equality: NaN equals nothing, +0.0 equals -0.0); otherwise the previous count plus 1.
Series since(View values);

}  // namespace indicators_core::trend::since
