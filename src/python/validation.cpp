/*
 * Checks on argument series that fail through err, naming the series that broke the rule.
 */
#include "python/validation.h"

#include <string>

namespace hexlorin::validation {

void validate_arrays(std::initializer_list<const SeriesArg*> series) {
    const std::size_t expected = (*series.begin())->size();
    for (const SeriesArg* s : series) {
        // Emptiness is tested first, so with lengths 3 and 0 the second series fails as empty, not
        // as "has length 0, expected 3".
        if (s->empty()) err(std::string(s->name) + " must not be empty");
        if (s->size() != expected)
            err(std::string(s->name) + " has length " + std::to_string(s->size()) + ", expected " +
                std::to_string(expected));
    }
}

void validate_non_empty(std::span<const double> prices) {
    if (prices.empty()) err("prices must not be empty");
}

}  // namespace hexlorin::validation
