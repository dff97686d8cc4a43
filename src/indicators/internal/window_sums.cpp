#include "indicators/internal/window_sums.h"
#include "indicators/internal/clones.h"
#include "indicators/internal/lanes.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace indicators_core::internal::window_sums {
namespace {

// Four windows side by side in one Vec; being explicit, the vector operations keep the
// compiler from vectorising along a window's own terms instead.
using lanes::load;
using lanes::to_magnitude;
using lanes::Vec;

// The windows starting at i, i + 1, ...: Count values of T, one accumulator lane per window,
// each adding its terms in the order k = 0 .. p-1. term(acc, k, v, w) adds the k-th term of
// the windows starting at w to acc, v pointing at x[w + k].
template <class T, std::size_t Count, class Term>
[[gnu::always_inline]] inline void batch(const double* x, std::size_t i, std::size_t p, double* out, Term term) {
    constexpr std::size_t width = sizeof(T) / sizeof(double);
    T acc[Count] = {};
    for (std::size_t k = 0; k < p; ++k)
        for (std::size_t c = 0; c < Count; ++c) term(acc[c], k, x + i + k + width * c, i + width * c);
    for (std::size_t c = 0; c < Count; ++c) std::memcpy(out + i + width * c, &acc[c], sizeof(T));
}

// Every window start i in [0, windows): in batches of 32 windows, then of 8; what is left is
// taken by one more batch of the last 8 windows, recomputing some of them to the same values
// (out never overlaps the inputs). Fewer than 8 windows in all: four at a time, then one by one.
template <class Term>
[[gnu::always_inline]] inline void sums(const double* x, std::size_t windows, std::size_t p, double* out, Term term) {
    std::size_t i = 0;
    for (; i + 32 <= windows; i += 32) batch<Vec, 8>(x, i, p, out, term);
    for (; i + 8 <= windows; i += 8) batch<Vec, 2>(x, i, p, out, term);
    if (i == windows) return;
    if (windows >= 8) {
        batch<Vec, 2>(x, windows - 8, p, out, term);
        return;
    }
    for (; i + 4 <= windows; i += 4) batch<Vec, 1>(x, i, p, out, term);
    for (; i < windows; ++i) batch<double, 1>(x, i, p, out, term);
}

}  // namespace

HEXLORIN_CLONES void weighted(const double* x, std::size_t n, const double* weights, std::size_t p, double* out) {
    sums(x, n - p + 1, p, out, [weights]<class T>(T& acc, std::size_t k, const double* v, std::size_t) {
        T y;
        load(y, v);
        acc += weights[k] * y;
    });
}

HEXLORIN_CLONES void plain(const double* x, std::size_t n, std::size_t p, double* out) {
    sums(x, n - p + 1, p, out, []<class T>(T& acc, std::size_t, const double* v, std::size_t) {
        T y;
        load(y, v);
        acc += y;
    });
}

HEXLORIN_CLONES void abs_steps(const double* x, std::size_t n, std::size_t p, double* out) {
    sums(x, n - p, p, out, []<class T>(T& acc, std::size_t, const double* v, std::size_t) {
        T now, before;
        load(now, v + 1);
        load(before, v);
        T step = now - before;
        to_magnitude(step);
        acc += step;
    });
}

HEXLORIN_CLONES void abs_deviations(const double* x, std::size_t n, std::size_t p, const double* centres, double* out) {
    sums(x, n - p + 1, p, out, [centres]<class T>(T& acc, std::size_t, const double* v, std::size_t w) {
        T y, centre;
        load(y, v);
        load(centre, centres + w);
        T deviation = y - centre;
        to_magnitude(deviation);
        acc += deviation;
    });
}

}  // namespace indicators_core::internal::window_sums
