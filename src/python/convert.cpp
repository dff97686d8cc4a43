#include "python/convert.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "python/numpy.h"

namespace hexlorin {
namespace {

bool is_plain_f64(PyArrayObject* a) {
    return PyArray_NDIM(a) == 1 && PyArray_TYPE(a) == NPY_DOUBLE && PyArray_ISNOTSWAPPED(a) && PyArray_ISALIGNED(a);
}

// Fills the series from a 1-D float64 array of native byte order: in place when contiguous,
// else copied in index order through its strides.
void take_array(Ref& source, std::vector<double>& owned, std::span<const double>& view, PyArrayObject* a, Ref holder) {
    const std::size_t n = static_cast<std::size_t>(PyArray_DIM(a, 0));
    if (PyArray_IS_C_CONTIGUOUS(a) && PyArray_ISALIGNED(a)) {
        source = std::move(holder);
        view = std::span<const double>(static_cast<const double*>(PyArray_DATA(a)), n);
        return;
    }
    owned.resize(n);
    const char* base = static_cast<const char*>(PyArray_DATA(a));
    const npy_intp stride = PyArray_STRIDE(a, 0);
    for (std::size_t i = 0; i < n; ++i)
        std::memcpy(&owned[i], base + static_cast<npy_intp>(i) * stride, sizeof(double));
    view = owned;
}

// Route 2: a non-str sequence whose items all take the interpreter's float conversion.
// Returns false (with no exception pending) when an item does not convert.
bool sequence_of_floats(PyObject* seq, std::vector<double>& out) {
    // Item access re-checks the size: an item's __float__ may shrink a list.
    for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(seq); ++i) {
        PyObject* item = PySequence_Fast_GET_ITEM(seq, i);
        Py_INCREF(item);
        const double d = PyFloat_AsDouble(item);
        Py_DECREF(item);
        if (d == -1.0 && PyErr_Occurred()) {
            PyErr_Clear();
            return false;
        }
        out.push_back(d);
    }
    return true;
}

// The items of a sequence other than a list or tuple, in the order that iterating it yields
// them, into a list that grows with the items actually read: a __len__ that claims more than
// the object holds never reserves memory for it. A type with its own iterator is iterated (its
// index access may take labels rather than positions); any other is read by index until its
// length or an IndexError. Empty (route 2 skipped) when no iterator or length is to be had.
Ref materialise(PyObject* obj) {
    if (Py_TYPE(obj)->tp_iter != nullptr) {
        Ref it(PyObject_GetIter(obj));
        if (!it) {
            PyErr_Clear();  // such as a zero-dimensional array
            return {};
        }
        Ref list = Ref::check(PyList_New(0));
        while (Ref item = Ref(PyIter_Next(it.get())))
            if (PyList_Append(list.get(), item.get()) < 0) throw_py();
        if (PyErr_Occurred()) throw_py();
        return list;
    }
    const Py_ssize_t n = PySequence_Size(obj);
    if (n < 0) {
        PyErr_Clear();
        return {};
    }
    Ref list = Ref::check(PyList_New(0));
    for (Py_ssize_t i = 0; i < n; ++i) {
        Ref item(PySequence_GetItem(obj, i));
        if (!item) {
            if (!PyErr_ExceptionMatches(PyExc_IndexError)) throw_py();
            PyErr_Clear();
            break;
        }
        if (PyList_Append(list.get(), item.get()) < 0) throw_py();
    }
    return list;
}

// A 1-D array of plain numbers (bool, integers, floats) converts to the same values by NumPy's
// cast as item by item, without a Python object per element.
bool numeric_1d_array(PyObject* obj) {
    if (!PyArray_Check(obj)) return false;
    auto* a = reinterpret_cast<PyArrayObject*>(obj);
    if (PyArray_NDIM(a) != 1) return false;
    const int t = PyArray_TYPE(a);
    return PyTypeNum_ISBOOL(t) || PyTypeNum_ISINTEGER(t) || PyTypeNum_ISFLOAT(t);
}

}  // namespace

SeriesArg series_from_object(PyObject* obj, std::string_view name) {
    ensure_numpy();
    SeriesArg s;
    s.name = name;
    // Route 1: a float64 vector is used as it is. A byte-swapped or misaligned one goes to
    // NumPy's conversion, so its values are the caller's values.
    if (PyArray_Check(obj) && is_plain_f64(reinterpret_cast<PyArrayObject*>(obj))) {
        take_array(s.source_, s.owned_, s.view_, reinterpret_cast<PyArrayObject*>(obj), Ref::borrow(obj));
        return s;
    }
    // Route 2.
    Ref items;
    if (!PyUnicode_Check(obj) && !numeric_1d_array(obj) && PySequence_Check(obj)) {
        items = (PyList_Check(obj) || PyTuple_Check(obj)) ? Ref::borrow(obj) : materialise(obj);
        if (items && sequence_of_floats(items.get(), s.owned_)) {
            s.view_ = s.owned_;
            return s;
        }
        s.owned_.clear();
        if (items) obj = items.get();
    }
    // Route 3: NumPy's conversion with forced casting, to a native aligned float64 array.
    PyArray_Descr* descr = PyArray_DescrFromType(NPY_DOUBLE);
    Ref converted = Ref::check(PyArray_FromAny(obj, descr, 0, 0, NPY_ARRAY_FORCECAST | NPY_ARRAY_ALIGNED, nullptr));
    auto* a = reinterpret_cast<PyArrayObject*>(converted.get());
    if (PyArray_NDIM(a) != 1 || !is_plain_f64(a))
        raise(PyExc_TypeError, "array cannot be converted to a one-dimensional float64 array");
    take_array(s.source_, s.owned_, s.view_, a, std::move(converted));
    return s;
}

SeriesArg to_series(const Call& c, std::size_t i) {
    return with_note(c, i, [&] { return series_from_object(c.arg(i) ? c.arg(i) : Py_None, c.param(i)); });
}

std::uint32_t u32_from_object(PyObject* obj) {
    Ref index = Ref::check(PyNumber_Index(obj));
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(index.get(), &overflow);
    if (overflow != 0) {
        // Beyond a signed 64-bit integer: the interpreter's own OverflowError.
        PyLong_AsLongLong(index.get());
        throw_py();
    }
    if (v == -1 && PyErr_Occurred()) throw_py();
    if (v < 0 || v > static_cast<long long>(std::numeric_limits<std::uint32_t>::max()))
        raise(PyExc_OverflowError, "out of range integral type conversion attempted");
    return static_cast<std::uint32_t>(v);
}

std::optional<std::uint32_t> to_u32(const Call& c, std::size_t i) {
    if (!c.given(i)) return std::nullopt;
    return with_note(c, i, [&] { return u32_from_object(c.arg(i)); });
}

std::uint32_t u32_arg(const Call& c, std::size_t i) {
    return with_note(c, i, [&] { return u32_from_object(c.arg(i)); });
}

std::uint32_t u32_or(const Call& c, std::size_t i, std::uint32_t fallback) { return to_u32(c, i).value_or(fallback); }

std::string to_text(const Call& c, std::size_t i) {
    return with_note(c, i, [&] {
        PyObject* obj = c.arg(i);
        if (!PyUnicode_Check(obj)) raise(PyExc_TypeError, std::string("expected str, got ") + Py_TYPE(obj)->tp_name);
        Py_ssize_t n = 0;
        const char* text = PyUnicode_AsUTF8AndSize(obj, &n);  // UnicodeEncodeError for a lone surrogate
        if (text == nullptr) throw_py();
        return std::string(text, static_cast<std::size_t>(n));
    });
}

double f64_arg(const Call& c, std::size_t i) {
    return with_note(c, i, [&] {
        const double d = PyFloat_AsDouble(c.arg(i));
        if (d == -1.0 && PyErr_Occurred()) throw_py();
        return d;
    });
}

std::optional<double> to_f64(const Call& c, std::size_t i) {
    if (!c.given(i)) return std::nullopt;
    return f64_arg(c, i);
}

double f64_or(const Call& c, std::size_t i, double fallback) { return to_f64(c, i).value_or(fallback); }

void require_non_empty(const SeriesArg& s) {
    if (s.empty()) err(std::string(s.name) + " must not be empty");
}

void require_finite(std::span<const double> s) {
    if (indicators_core::first_non_finite(s) != s.size()) err(indicators_core::error::NON_FINITE_INPUT);
}

namespace {

template <class T>
void free_holder(PyObject* capsule) {
    delete static_cast<std::vector<T>*>(PyCapsule_GetPointer(capsule, nullptr));
}

// A new 1-D array of the given type over the vector's buffer, which the array keeps alive
// through a capsule base; an empty vector gives a fresh empty array.
template <class T>
PyObject* adopt(std::vector<T>&& values, int type_num) {
    ensure_numpy();
    npy_intp dims[1] = {static_cast<npy_intp>(values.size())};
    if (values.empty()) return PyArray_SimpleNew(1, dims, type_num);
    auto* holder = new std::vector<T>(std::move(values));
    PyObject* capsule = PyCapsule_New(holder, nullptr, free_holder<T>);
    if (!capsule) {
        delete holder;
        throw_py();
    }
    Ref owner(capsule);
    Ref arr = Ref::check(PyArray_SimpleNewFromData(1, dims, type_num, holder->data()));
    if (PyArray_SetBaseObject(reinterpret_cast<PyArrayObject*>(arr.get()), owner.release()) < 0) throw_py();
    return arr.release();
}

}  // namespace

std::pair<PyObject*, double*> new_f64_array(std::size_t n) {
    ensure_numpy();
    npy_intp dims[1] = {static_cast<npy_intp>(n)};
    PyObject* arr = PyArray_SimpleNew(1, dims, NPY_DOUBLE);
    if (!arr) throw_py();
    return {arr, static_cast<double*>(PyArray_DATA(reinterpret_cast<PyArrayObject*>(arr)))};
}

PyObject* f64_out(std::vector<double>&& values) { return adopt(std::move(values), NPY_DOUBLE); }
PyObject* u32_out_owned(std::vector<std::uint32_t>&& values) { return adopt(std::move(values), NPY_UINT32); }
PyObject* i8_out(std::vector<std::int8_t>&& values) { return adopt(std::move(values), NPY_INT8); }

PyObject* bool_out(const std::vector<bool>& values) {
    ensure_numpy();
    npy_intp dims[1] = {static_cast<npy_intp>(values.size())};
    Ref arr = Ref::check(PyArray_SimpleNew(1, dims, NPY_BOOL));
    auto* data = static_cast<npy_bool*>(PyArray_DATA(reinterpret_cast<PyArrayObject*>(arr.get())));
    for (std::size_t i = 0; i < values.size(); ++i) data[i] = values[i] ? 1 : 0;
    return arr.release();
}

}  // namespace hexlorin
