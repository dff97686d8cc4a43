#include "indicators/volume/on_balance_volume.h"

#include <bit>
#include <cstdint>

#include "indicators/internal/clones.h"

namespace indicators_core::volume::obv {
namespace {

// The signed step of every bar from 1 on, without a branch (closes move unpredictably): the
// volume masked by each comparison, up - down. v - 0.0 is v and 0.0 - v is -v up to the sign of
// a zero step, and adding a zero of either sign leaves a total that is never -0.0 (it starts at
// +0.0, and x - x is +0.0) unchanged; so total + step is exactly total + v, total - v or total.
// The volume of a bar whose close did not move is masked away, NaN or not.
HEXLORIN_CLONES void steps(const double* __restrict c, const double* __restrict v, std::size_t n,
                           double* __restrict out) {
    for (std::size_t i = 1; i < n; ++i) {
        const std::uint64_t volume = std::bit_cast<std::uint64_t>(v[i]);
        const std::uint64_t up = c[i] > c[i - 1] ? ~std::uint64_t{0} : 0;
        const std::uint64_t down = c[i] < c[i - 1] ? ~std::uint64_t{0} : 0;
        out[i] = std::bit_cast<double>(volume & up) - std::bit_cast<double>(volume & down);
    }
}

}  // namespace

bool obv_into(View closes, View volumes, double* out) {
    const std::size_t n = closes.size();
    if (volumes.size() != n) return false;
    if (n == 0) return true;
    steps(closes.data(), volumes.data(), n, out);
    double total = 0.0;
    out[0] = total;
    for (std::size_t i = 1; i < n; ++i) out[i] = total = total + out[i];
    return true;
}

Series obv(View closes, View volumes) {
    if (volumes.size() != closes.size()) return {};
    Series out(closes.size());
    obv_into(closes, volumes, out.data());
    return out;
}

}  // namespace indicators_core::volume::obv
