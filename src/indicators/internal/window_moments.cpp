#include "indicators/internal/window_moments.h"
#include "indicators/internal/clones.h"
#include "indicators/internal/lanes.h"

#include <bit>
#include <cstring>

namespace indicators_core::internal::window_moments {
namespace {

// Four windows side by side in one Vec.
using lanes::load;
using lanes::Vec;

// The windows starting at i, i + 1, ...: Count values of T, two accumulators per window.
// step(a, b, k, y) takes the k-th value y (k from 0) of the windows; finish(a, b, r) puts the
// windows' results in r. Vectors are passed by reference only: their by-value calling
// convention differs between the baseline and the AVX2 build.
template <class T, std::size_t Count, class Step, class Finish>
[[gnu::always_inline]] inline void batch(const double* x, std::size_t i, std::size_t p, double* out, Step step,
                                         Finish finish) {
    constexpr std::size_t width = sizeof(T) / sizeof(double);
    T a[Count] = {}, b[Count] = {};
    for (std::size_t k = 0; k < p; ++k)
        for (std::size_t c = 0; c < Count; ++c) {
            T y;
            load(y, x + i + k + width * c);
            step(a[c], b[c], k, y);
        }
    for (std::size_t c = 0; c < Count; ++c) {
        T r;
        finish(a[c], b[c], r);
        std::memcpy(out + i + width * c, &r, sizeof(T));
    }
}

// Every window start in [0, windows): 16 at a time, then 4; fewer than 4 left are taken by a
// last batch of the final 4 windows (recomputed to the same values) or, with fewer than 4
// windows in all, one by one.
template <class Step, class Finish>
[[gnu::always_inline]] inline void all_windows(const double* x, std::size_t windows, std::size_t p, double* out,
                                               Step step, Finish finish) {
    std::size_t i = 0;
    for (; i + 16 <= windows; i += 16) batch<Vec, 4>(x, i, p, out, step, finish);
    for (; i + 4 <= windows; i += 4) batch<Vec, 1>(x, i, p, out, step, finish);
    if (i == windows) return;
    if (windows >= 4) {
        batch<Vec, 1>(x, windows - 4, p, out, step, finish);
        return;
    }
    for (; i < windows; ++i) batch<double, 1>(x, i, p, out, step, finish);
}

}  // namespace

HEXLORIN_CLONES void welford_m2(const double* x, std::size_t n, std::size_t p, double* out) {
    all_windows(
        x, n - p + 1, p, out,
        []<class T>(T& mean, T& m2, std::size_t k, const T& y) {
            const T d = y - mean;
            const std::size_t count = k + 1;
            // Dividing by a power of two and multiplying by its exact reciprocal round the same
            // real number, so they give the same bits; the multiplication is far cheaper.
            if (std::has_single_bit(count)) mean = d * (1.0 / static_cast<double>(count)) + mean;
            else mean = d / static_cast<double>(count) + mean;
            m2 = m2 + (y - mean) * d;
        },
        []<class T>(const T&, const T& m2, T& r) { r = m2; });
}

HEXLORIN_CLONES void raw_variance(const double* x, std::size_t n, std::size_t p, double* out) {
    const double pd = static_cast<double>(p);
    all_windows(
        x, n - p + 1, p, out,
        []<class T>(T& sx, T& sxx, std::size_t, const T& y) {
            sx = sx + y;
            sxx = sxx + y * y;
        },
        [pd]<class T>(const T& sx, const T& sxx, T& r) {
            const T m = sx / pd;
            r = sxx / pd - m * m;
        });
}

}  // namespace indicators_core::internal::window_moments
