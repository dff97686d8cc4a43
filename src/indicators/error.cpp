/*
 * Turns an IndicatorError into readable text from its kind and the payload fields that kind fills.
 */
#include "indicators/error.h"

namespace indicators_core::error {

std::string IndicatorError::message() const {
    switch (kind) {
        // invalid_period(0) reads "Period must be greater than 0, got 0".
        case Kind::InvalidPeriod: return "Period must be greater than 0, got " + std::to_string(first);
        case Kind::InsufficientData:
            return "Input array must have at least " + std::to_string(first) + " elements, got " +
                   std::to_string(second);
        case Kind::LengthMismatch: return "Arrays must have equal length: " + text;
        case Kind::NoArrays: return "At least one array must be provided";
        case Kind::UnknownIndicator: return "Unknown indicator: " + text;
        case Kind::InvalidInput: return text;
    }
    // Reached only for a kind outside the six enumerators; it returns the text field.
    return text;
}

}  // namespace indicators_core::error
