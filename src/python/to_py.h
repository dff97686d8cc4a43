#pragma once
// Result records to Python, by the record's JSON field table: a dict keyed by field name with
// its keys in ascending order; a series becomes a float64 array (non-finite values as NaN,
// an i32 series as float64 too); a number a float, or None when it is not finite; a text a
// str; other kinds as their JSON value through json_to_py. The result is exactly what
// json_to_py gives for json::write_record(record), without the detour for series.
//
//     return to_py(result);                    // a record with a json_table()
//     return to_py(points);                    // std::vector<FactorPoint>: list of dicts
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "indicators/error.h"
#include "json/record.h"
#include "python/convert.h"
#include "python/json_convert.h"
#include "python/pyref.h"

namespace hexlorin {

namespace to_py_detail {

PyObject* value_to_py(double v);
PyObject* value_to_py(const std::string& v);
PyObject* value_to_py(const std::vector<double>& v);
// A series the caller gives up: its buffer becomes the array's (non-finite values made NaN
// in place), with no copy.
PyObject* value_to_py(std::vector<double>&& v);
PyObject* value_to_py(const std::vector<std::int32_t>& v);
template <class T>
PyObject* value_to_py(const T& v) {
    return json_to_py(json::detail::write_value(v));
}
template <class T>
PyObject* value_to_py(const std::optional<T>& v) {
    return v ? value_to_py(*v) : Py_NewRef(Py_None);
}
template <class T>
PyObject* value_to_py(std::optional<T>&& v) {
    return v ? value_to_py(std::move(*v)) : Py_NewRef(Py_None);
}

void set_item(PyObject* dict, std::string_view key, PyObject* owned_value);
PyObject* empty_list_result();

// Every non-finite value of a result series made the quiet NaN, in place; a series without
// one is only read.
void finite_or_nan(double* data, std::size_t n);

}  // namespace to_py_detail

template <class T>
inline constexpr bool is_vector = false;
template <class T, class A>
inline constexpr bool is_vector<std::vector<T, A>> = true;

// A temporary record gives its series up to the arrays; a named one is copied.
template <class Rec>
    requires(!is_vector<std::remove_cvref_t<Rec>>)
PyObject* to_py(Rec&& record) {
    using R = std::remove_cvref_t<Rec>;
    constexpr bool movable = std::is_rvalue_reference_v<Rec&&> && !std::is_const_v<std::remove_reference_t<Rec>>;
    static constexpr auto table = json::detail::table_of<R>();
    static constexpr auto order = json::detail::key_order<R>();
    Ref dict = Ref::check(PyDict_New());
    for (std::size_t i : order) {
        PyObject* value = std::visit(
            [&](auto m) -> PyObject* {
                if constexpr (std::is_same_v<decltype(m), json::Nested<R>>) return json_to_py(m.write(record));
                else if constexpr (movable) return to_py_detail::value_to_py(std::move(record.*m));
                else return to_py_detail::value_to_py(record.*m);
            },
            table.fields[i].member);
        to_py_detail::set_item(dict.get(), table.fields[i].key, value);
    }
    return dict.release();
}

// A record whose fields are all series, computed straight into the result arrays: one fresh
// float64 array of n values per field, handed to `fill` as a std::array of data pointers in
// the record's declared field order (an i32 series is written as whole float64 values).
// `fill` returns the library's Result<void>, or Result<Written> from a kernel that checks its
// own results (Finite spares the scan that turns infinities into NaN); a failure raises
// ValueError and the arrays are dropped. The dict is the one to_py gives for the same record.
//
//     return to_py_filled<ADXResult>(highs.size(), [&](const auto& out) {
//         return adx_into(highs, lows, closes, config, out[0], out[1], out[2]);
//     });
template <class R, class Fill>
PyObject* to_py_filled(std::size_t n, Fill&& fill) {
    static constexpr auto table = json::detail::table_of<R>();
    static constexpr auto order = json::detail::key_order<R>();
    constexpr std::size_t k = table.fields.size();
    static_assert(k > 0 && [] {
        for (const auto& f : table.fields)
            if (f.kind() != json::Kind::Series && f.kind() != json::Kind::I32Series) return false;
        return true;
    }());
    std::array<Ref, k> arrays;
    std::array<double*, k> data{};
    for (std::size_t i = 0; i < k; ++i) {
        auto [array, values] = new_f64_array(n);
        arrays[i] = Ref(array);
        data[i] = values;
    }
    auto done = fill(std::as_const(data));
    if (!done) err(done.error().message());
    bool vouched = false;  // a kernel that checked its own results needs no scan
    if constexpr (std::is_same_v<typename decltype(done)::value_type, indicators_core::error::Written>)
        vouched = *done == indicators_core::error::Written::Finite;
    for (std::size_t i = 0; i < k && !vouched; ++i)
        if (table.fields[i].kind() == json::Kind::Series) to_py_detail::finite_or_nan(data[i], n);
    Ref dict = Ref::check(PyDict_New());
    for (std::size_t i : order) to_py_detail::set_item(dict.get(), table.fields[i].key, arrays[i].release());
    return dict.release();
}

// A list of records as a list of dicts; an empty list as an empty float64 array (the form
// json_to_py gives the empty JSON array).
template <class R>
PyObject* to_py(const std::vector<R>& records) {
    if (records.empty()) return to_py_detail::empty_list_result();
    Ref list = Ref::check(PyList_New(static_cast<Py_ssize_t>(records.size())));
    for (std::size_t i = 0; i < records.size(); ++i)
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), Ref::check(to_py(records[i])).release());
    return list.release();
}

}  // namespace hexlorin
