#pragma once
// Converters of the indicator-function convention: array-likes to series, integer and float
// parameters, and result series back to NumPy arrays.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "python/args.h"
#include "python/pyref.h"

namespace hexlorin {

// One array-like argument as a read-only float64 series. A C-contiguous, aligned, native
// float64 array is read in place (the interpreter lock is held for the whole call and nothing
// writes to it); anything else is copied into storage owned by the call.
class SeriesArg {
public:
    std::string_view name;

    std::span<const double> view() const { return view_; }
    operator std::span<const double>() const { return view_; }
    std::size_t size() const { return view_.size(); }
    bool empty() const { return view_.empty(); }
    double operator[](std::size_t i) const { return view_[i]; }

private:
    friend SeriesArg to_series(const Call&, std::size_t);
    friend SeriesArg series_from_object(PyObject*, std::string_view);
    Ref source_;                 // keeps an array read in place alive
    std::vector<double> owned_;  // the copy, otherwise
    std::span<const double> view_;
};

// Converts parameter i by the three routes (float64 1-D array, sequence of floats, NumPy
// conversion with forced casting); a failure gains the note "while processing '{name}'".
SeriesArg to_series(const Call& c, std::size_t i);
// The same conversion of any object, without a note.
SeriesArg series_from_object(PyObject* obj, std::string_view name);

// Unsigned 32-bit integer parameter: absent or None gives nullopt. A float raises TypeError;
// a value outside 0..4294967295 raises OverflowError ("out of range integral type conversion
// attempted" while it fits a signed 64-bit integer, the interpreter's own text beyond).
std::optional<std::uint32_t> to_u32(const Call& c, std::size_t i);
std::uint32_t u32_or(const Call& c, std::size_t i, std::uint32_t fallback);
// Required unsigned 32-bit parameter: the same conversion, None refused like any other
// non-integer (TypeError with the note).
std::uint32_t u32_arg(const Call& c, std::size_t i);
// The u32 rule for any object (no note).
std::uint32_t u32_from_object(PyObject* obj);
// Text parameter: a str as its UTF-8 text; anything else raises TypeError, with the note
// "while processing '{name}'".
std::string to_text(const Call& c, std::size_t i);
// 64-bit float parameter: absent or None gives nullopt; anything float() of the interpreter's
// C API accepts (NaN and infinities included); other types raise TypeError.
std::optional<double> to_f64(const Call& c, std::size_t i);
double f64_or(const Call& c, std::size_t i, double fallback);
// Required 64-bit float parameter: the same conversion, None refused like any other
// non-number (TypeError with the note).
double f64_arg(const Call& c, std::size_t i);

// "{name} must not be empty" when the series is empty.
void require_non_empty(const SeriesArg& s);
// Library-check style: first NaN or infinity raises "Input contains a non-finite value ...".
void require_finite(std::span<const double> s);

// New 1-D float64 array that takes over the vector's buffer (no second copy).
PyObject* f64_out(std::vector<double>&& values);
// New 1-D float64 array of n uninitialised values, with its data pointer, for a kernel that
// writes every position.
std::pair<PyObject*, double*> new_f64_array(std::size_t n);
// New 1-D float64 array of n values written in place by `fill(data)`: the kernel writes the
// array's own memory. A fill that returns the library's Result<void> may fail; the failure is
// raised as ValueError and the array dropped.
//
//     return f64_filled(values.size(), [&](double* out) { return kernel_into(values, out); });
template <class Fill>
PyObject* f64_filled(std::size_t n, Fill&& fill) {
    auto [array, data] = new_f64_array(n);
    Ref owner(array);  // released to the caller only once the kernel has run
    if constexpr (std::is_void_v<decltype(fill(data))>) {
        fill(data);
    } else if (auto done = fill(data); !done) {
        err(done.error().message());
    }
    return owner.release();
}
// New 1-D uint32 array over the indices.
PyObject* u32_out_owned(std::vector<std::uint32_t>&& values);
// New 1-D int8 array over the signals.
PyObject* i8_out(std::vector<std::int8_t>&& values);
// New 1-D bool array.
PyObject* bool_out(const std::vector<bool>& values);

// The value of a library result, or its error raised as ValueError.
template <class T, class E>
T result_or_err(std::expected<T, E>&& r) {
    if (!r) err(r.error().message());
    return std::move(*r);
}

}  // namespace hexlorin
