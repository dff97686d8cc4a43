#include "strategies/utils/signals.h"

namespace strategies_core::utils::signals {

bool crosses_above_level(std::span<const double> s, double level, std::size_t i) {
    return i != 0 && i < s.size() && s[i - 1] <= level && s[i] > level;
}

bool crosses_below_level(std::span<const double> s, double level, std::size_t i) {
    return i != 0 && i < s.size() && s[i - 1] >= level && s[i] < level;
}

bool crosses_above(std::span<const double> a, std::span<const double> b, std::size_t i) {
    return i != 0 && i < a.size() && i < b.size() && a[i - 1] <= b[i - 1] && a[i] > b[i];
}

bool crosses_below(std::span<const double> a, std::span<const double> b, std::size_t i) {
    return i != 0 && i < a.size() && i < b.size() && a[i - 1] >= b[i - 1] && a[i] < b[i];
}

std::int8_t pattern_value_to_signal(double value) {
    if (value > 0.5) return 1;
    if (value < -0.5) return -1;
    return 0;
}

}  // namespace strategies_core::utils::signals
