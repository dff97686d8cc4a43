#pragma once
// The catalogue of factor ids. The descriptors are constant data in registration order;
// every reader walks them newest registration first.
#include <string_view>
#include <vector>

namespace factors_core::registry {

struct FactorDescriptor {
    std::string_view id;
    std::string_view name;
    std::string_view category;
    std::string_view description;
    // True for the factors whose Python function also takes a list of price bars.
    bool needs_prices;
};

// Every descriptor in walk order: newest registration first.
std::vector<const FactorDescriptor*> get_factor_descriptors();

}  // namespace factors_core::registry
