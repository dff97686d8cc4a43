#include "indicators/internal/exact_sum.h"

#include <bit>
#include <cmath>

namespace indicators_core::internal::exact_sum {

void ExactSum::add_magnitude(Words& w, std::uint64_t mantissa, unsigned position) {
    const unsigned word = position / 64, shift = position % 64;
    const std::uint64_t low = mantissa << shift;
    const std::uint64_t high = shift == 0 ? 0 : mantissa >> (64 - shift);
    bool carry = __builtin_add_overflow(w[word], low, &w[word]);
    std::size_t k = word + 1;
    // The top of a mantissa reaches at most bit 2097, word 32; the carries stay below word 36.
    carry = __builtin_add_overflow(w[k], high + (carry ? 1 : 0), &w[k]);
    while (carry && ++k < w.size()) carry = ++w[k] == 0;
}

void ExactSum::add(double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const unsigned exponent = static_cast<unsigned>((bits >> 52) & 0x7ff);
    if (exponent == 0x7ff) {
        non_finite_ = true;
        return;
    }
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    // x = mantissa * 2^(position - 1074): a subnormal at position 0, a normal number with its
    // hidden bit at position exponent - 1.
    unsigned position = 0;
    if (exponent != 0) {
        mantissa |= std::uint64_t{1} << 52;
        position = exponent - 1;
    }
    if (mantissa == 0) return;
    add_magnitude((bits >> 63) ? negative_ : positive_, mantissa, position);
}

bool sums_to_zero(const double* x, std::size_t n) {
    double sum = 0.0, magnitude = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += x[i];
        magnitude += std::fabs(x[i]);
    }
    // An overflowing or NaN sum is not ruled out here: the exact sum decides.
    if (!may_be_zero(sum, magnitude, n)) return false;
    ExactSum exact;
    for (std::size_t i = 0; i < n; ++i) exact.add(x[i]);
    return exact.is_zero();
}

}  // namespace indicators_core::internal::exact_sum
