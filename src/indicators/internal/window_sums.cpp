#include "indicators/internal/window_sums.h"

#include <cmath>

namespace indicators_core::internal::window_sums {
namespace {

// Windows [i, i + Lanes) summed side by side: one accumulator per window, each adding its
// terms in order.
template <std::size_t Lanes, class Term>
[[gnu::always_inline]] inline void batch(const double* x, std::size_t i, std::size_t p, double* out, Term term) {
    double acc[Lanes] = {};
    for (std::size_t k = 0; k < p; ++k) {
        const double* xk = x + i + k;
        for (std::size_t l = 0; l < Lanes; ++l) acc[l] += term(k, xk + l, i + l);
    }
    for (std::size_t l = 0; l < Lanes; ++l) out[i + l] = acc[l];
}

// Sums of term(k, x + i + k, i) over k in [0, p) for every window start i in [0, windows): in
// batches of 32 windows, then of 8 and of 1 for what is left.
template <class Term>
[[gnu::always_inline]] inline void sums(const double* x, std::size_t windows, std::size_t p, double* out, Term term) {
    std::size_t i = 0;
    for (; i + 32 <= windows; i += 32) batch<32>(x, i, p, out, term);
    for (; i + 8 <= windows; i += 8) batch<8>(x, i, p, out, term);
    for (; i < windows; ++i) batch<1>(x, i, p, out, term);
}

}  // namespace

// Built for the baseline instruction set and for AVX2 (chosen at load time): wider vectors
// hold more windows per instruction; every window still adds its terms one by one, in order,
// with no fused multiply-add, so both builds give the same bits.
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define HEXLORIN_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define HEXLORIN_CLONES
#endif

HEXLORIN_CLONES void weighted(const double* x, std::size_t n, const double* weights, std::size_t p, double* out) {
    sums(x, n - p + 1, p, out, [weights](std::size_t k, const double* v, std::size_t) { return weights[k] * *v; });
}

HEXLORIN_CLONES void plain(const double* x, std::size_t n, std::size_t p, double* out) {
    sums(x, n - p + 1, p, out, [](std::size_t, const double* v, std::size_t) { return *v; });
}

HEXLORIN_CLONES void abs_steps(const double* x, std::size_t n, std::size_t p, double* out) {
    sums(x, n - p, p, out, [](std::size_t, const double* v, std::size_t) { return std::fabs(v[1] - v[0]); });
}

HEXLORIN_CLONES void abs_deviations(const double* x, std::size_t n, std::size_t p, const double* centres, double* out) {
    sums(x, n - p + 1, p, out, [centres](std::size_t, const double* v, std::size_t w) { return std::fabs(*v - centres[w]); });
}

}  // namespace indicators_core::internal::window_sums
