#pragma once
// Exact sums of doubles, for the one question an ordered floating-point sum cannot answer:
// whether a window of values sums to exactly zero. Summed in order, [1e16, 1, -1e16, -1] leaves
// -1, and a ratio over such a window would divide by that residue instead of giving its
// zero result.
#include <array>
#include <cstddef>
#include <cstdint>

namespace indicators_core::internal::exact_sum {

// Every finite double is an integer multiple of 2^-1074 below 2^1024: the magnitudes of the
// positive and of the negative values are each kept as one fixed-point integer of 36 64-bit
// words (2098 bits of range plus room for 2^64 additions), so no addition ever rounds.
class ExactSum {
public:
    // Adds x exactly; an infinity or NaN makes the sum non-finite for good.
    void add(double x);
    // True when the values added so far sum to exactly 0 (none added: true; non-finite: false).
    bool is_zero() const { return !non_finite_ && positive_ == negative_; }
    // Back to the empty sum.
    void clear() { *this = ExactSum{}; }

private:
    using Words = std::array<std::uint64_t, 36>;
    static void add_magnitude(Words& w, std::uint64_t mantissa, unsigned position);
    Words positive_{}, negative_{};
    bool non_finite_ = false;
};

// Whether x[0] + ... + x[n-1] is exactly 0. A quick bound settles most windows: when the
// ordered sum lies further from 0 than its rounding error can reach, the exact sum is not 0.
bool sums_to_zero(const double* x, std::size_t n);

// Whether an ordered sum `sum` of values whose magnitudes add up to `magnitude` (both summed in
// order over `count` values) can stand for an exact 0: false when it certainly cannot.
inline bool may_be_zero(double sum, double magnitude, std::size_t count) {
    // Each of the count - 1 additions errs by at most 2^-53 of a partial sum, so the ordered
    // sum lies within (count - 1) * 2^-53 * magnitude of the exact one; twice that is a safe
    // bound for the rounding of `magnitude` itself. An overflowing magnitude never rules 0 out.
    const double bound = static_cast<double>(count) * 0x1p-52 * magnitude;
    return !(sum > bound || sum < -bound);
}

}  // namespace indicators_core::internal::exact_sum
