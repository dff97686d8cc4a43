#pragma once
// The error every indicator computation can return instead of its result.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <utility>
#include <vector>

namespace indicators_core::error {

struct IndicatorError {
    enum class Kind { InvalidPeriod, InsufficientData, LengthMismatch, NoArrays, UnknownIndicator, InvalidInput };
    Kind kind;
    std::uint64_t first = 0;   // InvalidPeriod: the period; InsufficientData: required
    std::uint64_t second = 0;  // InsufficientData: received
    std::string text;          // LengthMismatch, UnknownIndicator, InvalidInput

    static IndicatorError invalid_period(std::uint64_t n) { return {Kind::InvalidPeriod, n, 0, {}}; }
    static IndicatorError insufficient_data(std::uint64_t required, std::uint64_t got) {
        return {Kind::InsufficientData, required, got, {}};
    }
    static IndicatorError length_mismatch(std::string t) { return {Kind::LengthMismatch, 0, 0, std::move(t)}; }
    static IndicatorError no_arrays() { return {Kind::NoArrays, 0, 0, {}}; }
    static IndicatorError unknown_indicator(std::string t) { return {Kind::UnknownIndicator, 0, 0, std::move(t)}; }
    static IndicatorError invalid_input(std::string t) { return {Kind::InvalidInput, 0, 0, std::move(t)}; }

    std::string message() const;
};

template <class T>
using Result = std::expected<T, IndicatorError>;
using SeriesResult = Result<std::vector<double>>;

// What a record kernel vouches for in the series it wrote. `Finite`: numbers and the quiet NaN
// only, so a reader that turns infinities and other NaNs into the quiet NaN can skip its pass.
enum class Written { Unchecked, Finite };

// The result form of a checked buffer kernel: `fill(result)` writes into the result's buffers,
// or fails (what it wrote is then dropped). Its success value, if any, is not needed here.
template <class T, class Fill>
Result<T> filled(T result, Fill fill) {
    if (auto done = fill(result); !done) return std::unexpected(std::move(done.error()));
    return result;
}

// The series form of a checked buffer kernel: `fill(out)` writes n values into out.
template <class Fill>
SeriesResult series_filled(std::size_t n, Fill fill) {
    return filled(std::vector<double>(n), [&](std::vector<double>& out) { return fill(out.data()); });
}

inline constexpr const char* NON_FINITE_INPUT = "Input contains a non-finite value (NaN or Infinity)";

}  // namespace indicators_core::error
