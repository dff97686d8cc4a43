/*
 * Collects the per-bar counts of for_each_count into a new series of the input's length.
 */
#include "indicators/trend/since.h"

namespace indicators_core::trend::since {

Series since(View values) {
    Series out(values.size());
    for_each_count(values.data(), values.size(), [&](std::size_t i, double count) { out[i] = count; });
    return out;
}

}  // namespace indicators_core::trend::since
