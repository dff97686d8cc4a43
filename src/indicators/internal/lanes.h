#pragma once
// Four doubles side by side, the vector of the batched kernels: one AVX2 register, or two SSE2
// registers in the baseline build. Its operations work lane by lane with the rounding of the
// scalar ones. Vectors never cross a call by value (always inlined, or by reference): their
// by-value calling convention differs between the two builds.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace indicators_core::internal::lanes {

typedef double Vec __attribute__((vector_size(32)));
typedef std::uint64_t VecBits __attribute__((vector_size(32)));

// One value of T (a double, or a Vec of four consecutive values) from p.
template <class T>
[[gnu::always_inline]] inline void load(T& to, const double* p) {
    std::memcpy(&to, p, sizeof to);
}

// The magnitude of each lane.
[[gnu::always_inline]] inline void to_magnitude(double& v) { v = std::fabs(v); }
[[gnu::always_inline]] inline void to_magnitude(Vec& v) {
    VecBits bits;
    std::memcpy(&bits, &v, sizeof bits);
    bits &= 0x7fffffffffffffffull;  // the sign bits cleared, as fabs does
    std::memcpy(&v, &bits, sizeof v);
}

}  // namespace indicators_core::internal::lanes
