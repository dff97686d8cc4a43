/*
 * Defines StrategyError and Result, the expected type strategy runs return. A StrategyError holds
 * either a wrapped indicator error or a kind with its text.
 */
#pragma once
// The error every technical strategy run can return instead of its signals.
#include <expected>
#include <string>
#include <variant>

#include "indicators/error.h"

namespace strategies_core::error {

struct StrategyError {
    enum class Kind { Indicator, Validation, InsufficientData, VolumesRequired, Config, StrategyNotFound };
    Kind kind;
    // Stays at the no_arrays placeholder unless kind is Indicator; message reads it only in that
    // case.
    indicators_core::error::IndicatorError indicator{indicators_core::error::IndicatorError::no_arrays()};
    std::string text;

    // Not explicit, so an IndicatorError converts to a StrategyError wherever one is expected.
    StrategyError(indicators_core::error::IndicatorError e) : kind(Kind::Indicator), indicator(std::move(e)) {}
    // Used by the named factories below for every non-indicator kind.
    StrategyError(Kind k, std::string t) : kind(k), text(std::move(t)) {}

    static StrategyError validation(std::string t) { return {Kind::Validation, std::move(t)}; }
    static StrategyError insufficient_data(std::string t) { return {Kind::InsufficientData, std::move(t)}; }
    static StrategyError volumes_required(std::string t) { return {Kind::VolumesRequired, std::move(t)}; }
    static StrategyError config(std::string t) { return {Kind::Config, std::move(t)}; }
    static StrategyError not_found(std::string t) { return {Kind::StrategyNotFound, std::move(t)}; }

    std::string message() const;
};

template <class T>
using Result = std::expected<T, StrategyError>;

}  // namespace strategies_core::error
