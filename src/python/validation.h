#pragma once
// Checks of several series taken together: none empty, all of the first one's length.
#include <initializer_list>
#include <span>

#include "python/convert.h"

namespace hexlorin::validation {

// Fails with "{name} must not be empty" or "{name} has length {n}, expected {m}" for the first
// series that breaks the rule, in list order.
void validate_arrays(std::initializer_list<const SeriesArg*> series);
// "prices must not be empty".
void validate_non_empty(std::span<const double> prices);

}  // namespace hexlorin::validation

namespace hexlorin {
using validation::validate_arrays;
}
