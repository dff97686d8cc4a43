#include "python/json_convert.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "indicators/primitives.h"
#include "python/convert.h"
#include "python/numpy.h"

namespace hexlorin {
namespace {

// Nesting limit of the walks over Python containers and JSON values, beside the
// interpreter's own recursion limit, so that a raised limit cannot exhaust the C stack.
constexpr int kMaxDepth = 3000;

// Either limit raises RecursionError "maximum recursion depth exceeded" followed by `where`:
// one text, whichever limit is reached first (which depends on the interpreter's version).
// The walk is unwound first (TooDeep) and the exception made at its entry: at the limit itself
// the interpreter would refuse to make one.
struct TooDeep {
    const char* where;
};

class Nesting {
public:
    Nesting(int depth, const char* where) {
        if (depth > kMaxDepth) throw TooDeep{where};
        if (Py_EnterRecursiveCall(where)) {
            if (!PyErr_ExceptionMatches(PyExc_RecursionError)) throw_py();
            PyErr_Clear();
            throw TooDeep{where};
        }
    }
    ~Nesting() { Py_LeaveRecursiveCall(); }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
};

// Runs a walk from its entry, turning TooDeep into the RecursionError.
template <class Walk>
decltype(auto) walk_from_entry(Walk&& walk) {
    try {
        return walk();
    } catch (const TooDeep& e) {
        PyErr_Format(PyExc_RecursionError, "maximum recursion depth exceeded%s", e.where);
        throw_py();
    }
}

constexpr const char* kToJson = " while converting a Python object to a JSON value";
constexpr const char* kFromJson = " while converting a JSON value to a Python object";

std::string utf8(PyObject* str) {
    Py_ssize_t n = 0;
    const char* s = PyUnicode_AsUTF8AndSize(str, &n);  // UnicodeEncodeError for a lone surrogate
    if (!s) throw_py();
    return std::string(s, static_cast<std::size_t>(n));
}

// NumPy's boolean scalar type: "bool" (NumPy 2) or "bool_" (NumPy 1) in the module numpy.
bool is_numpy_bool(PyObject* obj) {
    const char* name = Py_TYPE(obj)->tp_name;
    return std::strcmp(name, "numpy.bool") == 0 || std::strcmp(name, "numpy.bool_") == 0;
}

// True when obj is a NumPy array. No array can exist before NumPy is imported, so the API is
// loaded only when the numpy module already is.
bool is_ndarray(PyObject* obj) {
    if (PyArray_API == nullptr) {
        PyObject* modules = PyImport_GetModuleDict();
        if (PyDict_GetItemString(modules, "numpy") == nullptr) return false;
        ensure_numpy();
    }
    return PyArray_Check(obj);
}

// Rule 4: an int, or an object with __index__, that fits a 64-bit integer (signed, or
// unsigned from 2^63 up). Failures are discarded.
std::optional<json::Json> as_integer(PyObject* obj) {
    Ref index;
    PyObject* value = obj;
    if (!PyLong_Check(obj)) {
        if (!PyIndex_Check(obj)) return std::nullopt;
        index = Ref(PyNumber_Index(obj));
        if (!index) {
            PyErr_Clear();
            return std::nullopt;
        }
        value = index.get();
    }
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(value, &overflow);
    if (overflow == 0) {
        if (v == -1 && PyErr_Occurred()) {
            PyErr_Clear();
            return std::nullopt;
        }
        return json::Json(static_cast<std::int64_t>(v));
    }
    if (overflow > 0) {
        const unsigned long long u = PyLong_AsUnsignedLongLong(value);
        if (u == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
            PyErr_Clear();
            return std::nullopt;
        }
        return json::Json(static_cast<std::uint64_t>(u));
    }
    return std::nullopt;
}

// Rule 5: the interpreter's float conversion (float, __float__, __index__). Failures are
// discarded.
std::optional<double> as_float(PyObject* obj) {
    if (PyFloat_Check(obj)) return PyFloat_AS_DOUBLE(obj);
    PyNumberMethods* nb = Py_TYPE(obj)->tp_as_number;
    if (!PyLong_Check(obj) && (nb == nullptr || (nb->nb_float == nullptr && nb->nb_index == nullptr)))
        return std::nullopt;
    const double d = PyFloat_AsDouble(obj);
    if (d == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        return std::nullopt;
    }
    return d;
}

// A NumPy array whose elements convert by rules 3 to 5 (booleans, integers, float32 and
// float64, in either byte order): read straight from memory, element by element giving
// the same values as the scalars that iterating the array would yield.
bool numeric_array(PyArrayObject* a) {
    if (!PyArray_CheckExact(reinterpret_cast<PyObject*>(a)) || PyArray_NDIM(a) < 1) return false;
    switch (PyArray_TYPE(a)) {
        case NPY_BOOL:
        case NPY_BYTE:
        case NPY_UBYTE:
        case NPY_SHORT:
        case NPY_USHORT:
        case NPY_INT:
        case NPY_UINT:
        case NPY_LONG:
        case NPY_ULONG:
        case NPY_LONGLONG:
        case NPY_ULONGLONG:
        case NPY_FLOAT:
        case NPY_DOUBLE: return true;
        default: return false;
    }
}

template <class T>
T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// An element of type T stored in the other byte order.
template <class T>
T load_swapped(const char* p) {
    char bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = p[sizeof(T) - 1 - i];
    return load<T>(bytes);
}

// The elements of a NumPy boolean array (npy_bool is the same C type as npy_ubyte).
struct BoolElement {};

// Calls f with a null pointer to the C type of the elements of `type`, one of numeric_array's
// types: the type is told once per array, not once per element.
template <class F>
decltype(auto) with_element_type(int type, F&& f) {
    switch (type) {
        case NPY_BOOL: return f(static_cast<BoolElement*>(nullptr));
        case NPY_BYTE: return f(static_cast<npy_byte*>(nullptr));
        case NPY_UBYTE: return f(static_cast<npy_ubyte*>(nullptr));
        case NPY_SHORT: return f(static_cast<npy_short*>(nullptr));
        case NPY_USHORT: return f(static_cast<npy_ushort*>(nullptr));
        case NPY_INT: return f(static_cast<npy_int*>(nullptr));
        case NPY_UINT: return f(static_cast<npy_uint*>(nullptr));
        case NPY_LONG: return f(static_cast<npy_long*>(nullptr));
        case NPY_ULONG: return f(static_cast<npy_ulong*>(nullptr));
        case NPY_LONGLONG: return f(static_cast<npy_longlong*>(nullptr));
        case NPY_ULONGLONG: return f(static_cast<npy_ulonglong*>(nullptr));
        case NPY_FLOAT: return f(static_cast<npy_float*>(nullptr));
        default: return f(static_cast<npy_double*>(nullptr));
    }
}

// The scalar that the element at p holds, as iterating the array yields it (rules 3 to 5): a
// bool, a signed or unsigned 64-bit integer, or a double. One reading serves both the JSON
// values and the packed numbers.
template <class T, bool Swapped>
auto element_at(const char* p) {
    if constexpr (std::is_same_v<T, BoolElement>) {
        return load<npy_bool>(p) != 0;
    } else {
        const T v = Swapped ? load_swapped<T>(p) : load<T>(p);
        if constexpr (std::is_floating_point_v<T>) return static_cast<double>(v);
        else if constexpr (std::is_signed_v<T>) return static_cast<std::int64_t>(v);
        else return static_cast<std::uint64_t>(v);
    }
}

template <bool Swapped>
json::Json numeric_array_to_json(PyArrayObject* a, int dim, const char* data) {
    const npy_intp n = PyArray_DIM(a, dim);
    const npy_intp stride = PyArray_STRIDE(a, dim);
    json::Array out;
    out.reserve(static_cast<std::size_t>(n));
    if (dim < PyArray_NDIM(a) - 1) {
        for (npy_intp i = 0; i < n; ++i) out.push_back(numeric_array_to_json<Swapped>(a, dim + 1, data + i * stride));
    } else {
        with_element_type(PyArray_TYPE(a), [&]<class T>(T*) {
            for (npy_intp i = 0; i < n; ++i) out.emplace_back(element_at<T, Swapped>(data + i * stride));
        });
    }
    return json::Json(std::move(out));
}

// ---- packed numbers ----
// An array whose items would all become finite doubles, or all integers no larger than 2^53
// in magnitude, is held as json::Numbers: the same value without a Json per item. Anything
// else (a boolean, NaN or an infinity, which become null, a larger integer, a mix of integers
// and doubles) is left to the item-by-item conversion.

constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;  // every integer up to it is a double

bool exact_integer(std::int64_t i) {
    return i >= -static_cast<std::int64_t>(kExactIntegers) && i <= static_cast<std::int64_t>(kExactIntegers);
}
bool exact_integer(std::uint64_t u) { return u <= kExactIntegers; }

bool all_finite(std::span<const double> values) { return indicators_core::first_non_finite(values) == values.size(); }

// Keeps a NumPy array alive for the numbers read from it in place (dropped under the GIL,
// like every value of the call).
std::shared_ptr<const void> keeper_of(PyObject* array) {
    Py_INCREF(array);
    return std::shared_ptr<const void>(array,
                                       [](const void* p) { Py_DECREF(static_cast<PyObject*>(const_cast<void*>(p))); });
}

// The n elements of type T at `data`, `stride` bytes apart, as packed numbers; nullopt when
// they cannot be. A contiguous float64 array is read in place when `borrow` allows.
template <class T, bool Swapped>
std::optional<json::Numbers> pack_elements(PyArrayObject* a, bool borrow) {
    if constexpr (std::is_same_v<T, BoolElement>) {
        return std::nullopt;
    } else {
        const npy_intp n = PyArray_DIM(a, 0), stride = PyArray_STRIDE(a, 0);
        const char* data = static_cast<const char*>(PyArray_DATA(a));
        const bool contiguous = !Swapped && PyArray_ISALIGNED(a) && stride == static_cast<npy_intp>(sizeof(T));
        constexpr bool floating = std::is_floating_point_v<T>;
        if constexpr (std::is_same_v<T, double>) {
            if (contiguous && borrow) {
                const std::span<const double> in_place(reinterpret_cast<const double*>(data),
                                                       static_cast<std::size_t>(n));
                if (!all_finite(in_place)) return std::nullopt;
                return json::Numbers{json::Doubles(in_place, keeper_of(reinterpret_cast<PyObject*>(a))), false};
            }
        }
        std::vector<double> values;
        if (contiguous) {
            // One converting copy (no cleared buffer first).
            const T* first = reinterpret_cast<const T*>(data);
            values.assign(first, first + n);
        } else {
            values.reserve(static_cast<std::size_t>(n));
            for (npy_intp i = 0; i < n; ++i)
                values.push_back(static_cast<double>(element_at<T, Swapped>(data + i * stride)));
        }
        if constexpr (floating) {
            if (!all_finite(values)) return std::nullopt;
        } else if constexpr (sizeof(T) == 8) {
            // Beyond 2^53 the double may differ from the integer: told from the integers themselves.
            for (npy_intp i = 0; i < n; ++i)
                if (!exact_integer(element_at<T, Swapped>(data + i * stride))) return std::nullopt;
        }
        return json::Numbers{json::Doubles(std::move(values)), !floating};
    }
}

// A one-dimensional numeric array, packed when its items allow.
std::optional<json::Json> packed_array(PyArrayObject* a, bool borrow) {
    if (PyArray_NDIM(a) != 1 || PyArray_DIM(a, 0) == 0) return std::nullopt;
    auto numbers = with_element_type(PyArray_TYPE(a), [&]<class T>(T*) {
        return PyArray_ISNOTSWAPPED(a) ? pack_elements<T, false>(a, borrow) : pack_elements<T, true>(a, borrow);
    });
    if (!numbers) return std::nullopt;
    return json::Json(std::move(*numbers));
}

// The items of an exact list or tuple, packed when every one is an exact float or every one an
// exact int (neither runs code of its own while it is read).
std::optional<json::Json> packed_items(PyObject* const* items, Py_ssize_t n) {
    if (n == 0) return std::nullopt;
    const bool integers = PyLong_CheckExact(items[0]);
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* item = items[i];
        if (!integers && PyFloat_CheckExact(item)) {
            const double d = PyFloat_AS_DOUBLE(item);
            if (!std::isfinite(d)) return std::nullopt;
            values.push_back(d);
        } else if (integers && PyLong_CheckExact(item)) {
            int overflow = 0;
            const long long v = PyLong_AsLongLongAndOverflow(item, &overflow);
            if (overflow != 0 || !exact_integer(static_cast<std::int64_t>(v))) return std::nullopt;
            values.push_back(static_cast<double>(v));
        } else {
            return std::nullopt;
        }
    }
    return json::Json(json::Numbers{json::Doubles(std::move(values)), integers});
}

// True for an exact dict whose values convert without running any code that could change an
// array among them: None, exact bools, ints, floats and strs, and exact NumPy arrays of numbers.
bool converts_without_code(PyObject* obj) {
    if (!PyDict_CheckExact(obj)) return false;
    Py_ssize_t pos = 0;
    PyObject *k, *v;
    while (PyDict_Next(obj, &pos, &k, &v)) {
        const bool scalar =
            v == Py_None || PyBool_Check(v) || PyLong_CheckExact(v) || PyFloat_CheckExact(v) || PyUnicode_CheckExact(v);
        if (!scalar && !(is_ndarray(v) && numeric_array(reinterpret_cast<PyArrayObject*>(v)))) return false;
    }
    return true;
}

json::Json convert(PyObject* obj, int depth, bool borrow = false);

// `borrow`: the dict's float64 arrays may be read in place (see any_to_json).
json::Json convert_dict(PyObject* obj, int depth, bool borrow = false) {
    Nesting guard(depth, kToJson);
    json::Object out;
    Py_ssize_t pos = 0;
    PyObject *k, *v;
    while (PyDict_Next(obj, &pos, &k, &v)) {
        // Converting a value may run code that changes the dict: hold the pair.
        Ref key = Ref::borrow(k), value = Ref::borrow(v);
        if (!PyUnicode_Check(k)) err("dict keys must be strings");
        std::string text = utf8(k);
        json::Json item = convert(v, depth + 1, borrow);
        out.insert_or_assign(std::move(text), std::move(item));
    }
    return json::Json(std::move(out));
}

json::Json convert_list(PyObject* obj, int depth) {
    Nesting guard(depth, kToJson);
    if (PyList_CheckExact(obj))
        if (auto packed = packed_items(PySequence_Fast_ITEMS(obj), PyList_GET_SIZE(obj))) return std::move(*packed);
    json::Array out;
    out.reserve(static_cast<std::size_t>(PyList_GET_SIZE(obj)));
    // The length is re-read for every item: converting one may shrink the list.
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(obj); ++i) {
        Ref item = Ref::borrow(PyList_GET_ITEM(obj, i));
        out.push_back(convert(item.get(), depth + 1));
    }
    return json::Json(std::move(out));
}

json::Json convert_tuple(PyObject* obj, int depth) {
    Nesting guard(depth, kToJson);
    if (PyTuple_CheckExact(obj))
        if (auto packed = packed_items(PySequence_Fast_ITEMS(obj), PyTuple_GET_SIZE(obj))) return std::move(*packed);
    json::Array out;
    const Py_ssize_t n = PyTuple_GET_SIZE(obj);
    out.reserve(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i) out.push_back(convert(PyTuple_GET_ITEM(obj, i), depth + 1));
    return json::Json(std::move(out));
}

// Rule 9; nullopt when the object yields no iterator.
std::optional<json::Json> convert_iterable(PyObject* obj, int depth) {
    Ref it(PyObject_GetIter(obj));
    if (!it) {
        if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw_py();
        PyErr_Clear();
        return std::nullopt;
    }
    Nesting guard(depth, kToJson);
    json::Array out;
    while (Ref item = Ref(PyIter_Next(it.get()))) out.push_back(convert(item.get(), depth + 1));
    if (PyErr_Occurred()) throw_py();
    return json::Json(std::move(out));
}

json::Json convert(PyObject* obj, int depth, bool borrow) {
    // Rules 1 to 3, then the exact built-in containers (which no number rule can accept).
    if (obj == Py_None) return json::Json();
    if (PyUnicode_Check(obj)) return json::Json(utf8(obj));
    if (PyBool_Check(obj)) return json::Json(obj == Py_True);
    if (PyFloat_CheckExact(obj)) return json::Json(PyFloat_AS_DOUBLE(obj));
    if (PyDict_CheckExact(obj)) return convert_dict(obj, depth, borrow);
    if (PyList_CheckExact(obj)) return convert_list(obj, depth);
    if (PyTuple_CheckExact(obj)) return convert_tuple(obj, depth);
    if (is_numpy_bool(obj)) {
        const int truth = PyObject_IsTrue(obj);
        if (truth < 0) throw_py();
        return json::Json(truth != 0);
    }
    // Rules 4 and 5. A NumPy array with dimensions is a container, never a number: NumPy
    // would otherwise turn a one-element array into its element (with a deprecation warning).
    const bool ndarray = !PyLong_Check(obj) && is_ndarray(obj);
    auto* array = reinterpret_cast<PyArrayObject*>(obj);
    if (!ndarray || PyArray_NDIM(array) == 0) {
        if (auto i = as_integer(obj)) return std::move(*i);
        if (auto d = as_float(obj)) return json::Json(*d);
    }
    // Rules 6 to 9 for subclasses and other iterables.
    if (PyDict_Check(obj)) return convert_dict(obj, depth);
    if (PyList_Check(obj)) return convert_list(obj, depth);
    if (PyTuple_Check(obj)) return convert_tuple(obj, depth);
    if (ndarray && numeric_array(array)) {
        Nesting guard(depth, kToJson);
        if (auto packed = packed_array(array, borrow)) return std::move(*packed);
        const char* data = static_cast<const char*>(PyArray_DATA(array));
        return PyArray_ISNOTSWAPPED(array) ? numeric_array_to_json<false>(array, 0, data)
                                           : numeric_array_to_json<true>(array, 0, data);
    }
    if (auto items = convert_iterable(obj, depth)) return std::move(*items);
    err("unsupported Python object; expected a JSON-compatible value");
}

// ---- JSON to Python ----

Ref to_python(const json::Json& v, int depth);

Ref f64_array(const json::Array& items) {
    std::vector<double> values;
    values.reserve(items.size());
    for (const json::Json& x : items) values.push_back(x.is_null() ? std::nan("") : x.number());
    return Ref::check(f64_out(std::move(values)));
}

// The rows of an array of arrays: each row's numbers, null read as NaN (so columns keep
// their places); other items are skipped. Every row must have the first row's length.
Ref f64_rows(const json::Array& rows) {
    auto width = [](const json::Json& row) {
        if (row.is_numbers()) return row.as_numbers().values.size();
        std::size_t n = 0;
        for (const json::Json& x : row.as_array()) n += (x.is_number() || x.is_null()) ? 1 : 0;
        return n;
    };
    const std::size_t cols = width(rows.front());
    for (const json::Json& row : rows) {
        const std::size_t n = width(row);
        if (n != cols) err("invalid length: " + std::to_string(n) + ", but expected " + std::to_string(cols));
    }
    ensure_numpy();
    npy_intp dims[2] = {static_cast<npy_intp>(rows.size()), static_cast<npy_intp>(cols)};
    Ref arr = Ref::check(PyArray_SimpleNew(2, dims, NPY_DOUBLE));
    auto* out = static_cast<double*>(PyArray_DATA(reinterpret_cast<PyArrayObject*>(arr.get())));
    for (const json::Json& row : rows) {
        if (row.is_numbers()) {
            for (double x : row.as_numbers().values) *out++ = x;
            continue;
        }
        for (const json::Json& x : row.as_array()) {
            if (x.is_number()) *out++ = x.number();
            else if (x.is_null()) *out++ = std::nan("");
        }
    }
    return arr;
}

Ref list_of(const json::Array& items, int depth) {
    Ref list = Ref::check(PyList_New(static_cast<Py_ssize_t>(items.size())));
    for (std::size_t i = 0; i < items.size(); ++i)
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), to_python(items[i], depth + 1).release());
    return list;
}

Ref array_to_python(const json::Array& items, int depth) {
    bool numbers = true, booleans = true, arrays = true, any_null = false;
    for (const json::Json& x : items) {
        const bool null = x.is_null();
        any_null = any_null || null;
        numbers = numbers && (null || x.is_number());
        booleans = booleans && (null || x.is_bool());
        arrays = arrays && x.is_array();
    }
    if (numbers) return f64_array(items);
    if (booleans) {
        if (any_null) return list_of(items, depth);
        std::vector<bool> flags;
        flags.reserve(items.size());
        for (const json::Json& x : items) flags.push_back(x.as_bool());
        return Ref::check(bool_out(flags));
    }
    if (arrays) return f64_rows(items);
    return list_of(items, depth);
}

Ref to_python(const json::Json& v, int depth) {
    if (v.is_null()) return Ref::borrow(Py_None);
    if (v.is_bool()) return Ref::borrow(v.as_bool() ? Py_True : Py_False);
    if (v.is_u64()) return Ref::check(PyLong_FromUnsignedLongLong(v.as_u64()));
    if (v.is_i64()) return Ref::check(PyLong_FromLongLong(v.as_i64()));
    if (v.is_double()) return Ref::check(PyFloat_FromDouble(v.as_double()));
    if (v.is_string()) return str(v.as_string());
    Nesting guard(depth, kFromJson);
    // Packed numbers come back as the float64 array that their items would give.
    if (v.is_numbers()) {
        const json::Doubles& values = v.as_numbers().values;
        return Ref::check(f64_out(std::vector<double>(values.begin(), values.end())));
    }
    if (v.is_array()) return array_to_python(v.as_array(), depth);
    Ref dict = Ref::check(PyDict_New());
    for (const auto& [key, value] : v.as_object()) {
        Ref item = to_python(value, depth + 1);
        Ref k = str(key);
        if (PyDict_SetItem(dict.get(), k.get(), item.get()) < 0) throw_py();
    }
    return dict;
}

}  // namespace

json::Json any_to_json(PyObject* obj, ArrayMemory memory) {
    const bool borrow = memory == ArrayMemory::borrow_when_safe && converts_without_code(obj);
    return walk_from_entry([&] { return convert(obj, 0, borrow); });
}

PyObject* json_to_py(const json::Json& value) {
    return walk_from_entry([&] { return to_python(value, 0); }).release();
}

std::vector<std::vector<double>> f64_matrix(PyObject* array2d) {
    auto* a = reinterpret_cast<PyArrayObject*>(array2d);
    const npy_intp rows = PyArray_DIM(a, 0), cols = PyArray_DIM(a, 1);
    const npy_intp s0 = PyArray_STRIDE(a, 0), s1 = PyArray_STRIDE(a, 1);
    const char* base = static_cast<const char*>(PyArray_DATA(a));
    std::vector<std::vector<double>> out(static_cast<std::size_t>(rows));
    for (npy_intp i = 0; i < rows; ++i) {
        auto& row = out[static_cast<std::size_t>(i)];
        row.resize(static_cast<std::size_t>(cols));
        for (npy_intp j = 0; j < cols; ++j) row[static_cast<std::size_t>(j)] = load<double>(base + i * s0 + j * s1);
    }
    return out;
}

}  // namespace hexlorin
