#include "indicators/volume/negative_volume_index.h"

#include <cmath>

#include "indicators/internal/pick.h"

namespace indicators_core::volume::negative_volume_index {

bool negative_volume_index_into(View closes, View volumes, std::optional<double> start, double* out) {
    const std::size_t n = closes.size();
    if (volumes.size() != n) return false;
    if (n == 0) return true;
    const double* c = closes.data();
    const double* v = volumes.data();
    double prev = start.value_or(kDefaultStart);
    out[0] = prev;
    std::size_t i = 1;
    // Whether a bar's volume rose follows the data: a branch on it would be mispredicted about
    // every other bar. While the index is finite, prev + 0.0 * prev is prev exactly (signed zero
    // included), so a bar whose volume rose compounds by 0.0 instead of its change: the factor
    // is picked without a branch, ahead of the chain, and the chain from bar to bar is the
    // multiply and the add alone.
    for (; i < n && std::isfinite(prev); ++i) {
        const double change = (c[i] - c[i - 1]) / c[i - 1];
        prev = prev + internal::zero_if_greater(v[i], v[i - 1], change) * prev;
        out[i] = prev;
    }
    // An infinite or NaN index (0.0 times it is NaN) keeps its value on the bars whose volume
    // rose.
    for (; i < n; ++i) {
        if (!(v[i] > v[i - 1])) prev = prev + (c[i] - c[i - 1]) / c[i - 1] * prev;
        out[i] = prev;
    }
    return true;
}

Series negative_volume_index(View closes, View volumes, std::optional<double> start) {
    if (volumes.size() != closes.size()) return {};
    Series out(closes.size());
    negative_volume_index_into(closes, volumes, start, out.data());
    return out;
}

}  // namespace indicators_core::volume::negative_volume_index
