// The scan for NaN and infinities that the library checks run before computing.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "indicators/primitives.h"

namespace indicators_core {

std::size_t first_non_finite(View values) {
    // Blocks are tested with integer operations on the exponent bits (all ones: NaN or an
    // infinity), which vectorise; only a block that holds such a value is scanned one by one.
    constexpr std::uint64_t exponent = 0x7FF0000000000000ull;
    constexpr std::size_t block = 64;
    const std::size_t n = values.size();
    std::size_t i = 0;
    for (; i + block <= n; i += block) {
        std::uint64_t hit = 0;
        for (std::size_t j = 0; j < block; ++j) {
            std::uint64_t bits;
            std::memcpy(&bits, &values[i + j], sizeof bits);
            hit |= static_cast<std::uint64_t>((bits & exponent) == exponent);
        }
        if (hit) break;
    }
    for (; i < n; ++i)
        if (!std::isfinite(values[i])) return i;
    return n;
}

}  // namespace indicators_core
