/*
 * Renders a StrategyError as text: an indicator error gives its own message, and every other kind
 * prefixes its text with a label.
 */
#include "strategies/error.h"

namespace strategies_core::error {

std::string StrategyError::message() const {
    switch (kind) {
        case Kind::Indicator: return indicator.message();
        case Kind::Validation: return "Validation error: " + text;
        case Kind::InsufficientData: return "Insufficient data: " + text;
        case Kind::VolumesRequired: return "Volumes required: " + text;
        case Kind::Config: return "Config error: " + text;
        case Kind::StrategyNotFound: return "Strategy not found: " + text;
    }
    // Reached only for a kind value outside the enumerators, which gets its bare text.
    return text;
}

}  // namespace strategies_core::error
