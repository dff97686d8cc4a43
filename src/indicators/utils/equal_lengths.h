#pragma once
// The library's equal-length check over the series an indicator takes.
#include <initializer_list>
#include <optional>
#include <string>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::utils {

// The first series (after the first) whose length differs from the first series' length,
// as a LengthMismatch error naming its zero-based position; nothing when all lengths agree.
inline std::optional<error::IndicatorError> length_mismatch(std::initializer_list<View> series) {
    const std::size_t expected = series.begin()->size();
    std::size_t index = 0;
    for (View s : series) {
        if (s.size() != expected)
            return error::IndicatorError::length_mismatch("Array at index " + std::to_string(index) + " has length " +
                                                          std::to_string(s.size()) + ", expected " +
                                                          std::to_string(expected));
        ++index;
    }
    return std::nullopt;
}

}  // namespace indicators_core::utils
