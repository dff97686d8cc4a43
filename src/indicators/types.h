#pragma once
// Records of the indicator library read from Python record lists.
#include <optional>

namespace indicators_core::types {

// One price bar of the market-trend classifier. The factor library has another record named
// Bar (with a required time); this one has an optional timestamp and an optional volume.
struct Bar {
    std::optional<double> timestamp;
    double open = 0.0;
    double high = 0.0;
    double low = 0.0;
    double close = 0.0;
    std::optional<double> volume;
};

}  // namespace indicators_core::types
