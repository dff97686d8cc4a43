#include "indicators/shared/value_when.h"

#include <limits>
#include <vector>

namespace indicators_core::shared::value_when {

Series value_when(View condition, View source, const std::optional<ValueWhenConfig>& config) {
    const std::size_t n = condition.size();
    const std::uint64_t m = config && config->occurrence ? *config->occurrence : 1;
    Series out(n, std::numeric_limits<double>::quiet_NaN());
    if (m == 0) return out;
    // The met bars so far, oldest first: the m-th most recent is m places from the end. One
    // pass instead of a backward search per bar.
    std::vector<std::size_t> met;
    for (std::size_t i = 0; i < n; ++i) {
        if (condition[i] != 0.0) met.push_back(i);
        if (met.size() >= m) out[i] = source[met[met.size() - m]];
    }
    return out;
}

}  // namespace indicators_core::shared::value_when
