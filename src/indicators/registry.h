#pragma once
// The catalogue of indicator ids. The descriptors are constant data in registration order;
// every reader walks them newest registration first.
#include <string_view>
#include <vector>

namespace indicators_core::registry {

struct IndicatorDescriptor {
    std::string_view id;
    std::string_view name;
    std::string_view category;
    std::string_view description;
};

// Every descriptor in walk order: newest registration first.
std::vector<const IndicatorDescriptor*> get_indicator_descriptors();

}  // namespace indicators_core::registry
