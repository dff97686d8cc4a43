#pragma once
// Bars since change: per bar, how many bars in a row the value has stayed unchanged.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // The count is reset by a mask, not a branch: whether a value repeats is unpredictable in
    // real data. The comparison's own mask (all ones when equal, never for NaN) clears the
    // incremented count; the counts are whole numbers, exact in a double.
    double count = 0.0;
    for (std::size_t i = 1; i < n; ++i) {
        const double x = values[i];
#if defined(__SSE2__)
        const __m128d same = _mm_cmpeq_sd(_mm_set_sd(x), _mm_set_sd(before));
        count = _mm_cvtsd_f64(_mm_and_pd(_mm_set_sd(count + 1.0), same));
#else
        count = x == before ? count + 1.0 : 0.0;
#endif
        before = x;
        emit(i, count);
    }
}

// 0 at bar 0 and at every bar whose value differs from the previous one (floating-point
// equality: NaN equals nothing, +0.0 equals -0.0); otherwise the previous count plus 1.
Series since(View values);

}  // namespace indicators_core::trend::since
