#include "indicators/trend/since.h"

namespace indicators_core::trend::since {

Series since(View values) {
    Series out(values.size(), 0.0);
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] == values[i - 1]) out[i] = out[i - 1] + 1.0;
    return out;
}

}  // namespace indicators_core::trend::since
