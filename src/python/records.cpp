#include "python/records.h"

#include <algorithm>
#include <cmath>

#include "python/json_convert.h"

namespace hexlorin {
namespace {

// The argument checks of a record list, then each item in iteration order.
template <class Take>
void each_item(PyObject* obj, Take&& take) {
    if (PyUnicode_Check(obj)) raise(PyExc_TypeError, "Can't extract `str` to `Vec`");
    if (!PySequence_Check(obj)) {
        if (obj == Py_None) raise(PyExc_TypeError, "'None' is not an instance of 'Sequence'");
        Ref name = Ref::check(PyType_GetQualName(Py_TYPE(obj)));
        Py_ssize_t n = 0;
        const char* text = PyUnicode_AsUTF8AndSize(name.get(), &n);
        if (!text) throw_py();
        std::string message = "'";
        message.append(text, static_cast<std::size_t>(n));
        message += "' object is not an instance of 'Sequence'";
        raise(PyExc_TypeError, message);
    }
    Ref it = Ref::check(PyObject_GetIter(obj));
    while (Ref item = Ref(PyIter_Next(it.get()))) take(item.get());
    if (PyErr_Occurred()) throw_py();
}

// The length only reserves room; a failing or implausible one is no error.
std::size_t reserve_hint(PyObject* obj) {
    constexpr Py_ssize_t kMaxReserve = 1 << 16;
    if (PyUnicode_Check(obj) || !PySequence_Check(obj)) return 0;
    const Py_ssize_t hint = PySequence_Size(obj);
    if (hint < 0) {
        PyErr_Clear();
        return 0;
    }
    return static_cast<std::size_t>(std::min(hint, kMaxReserve));
}

json::Array list_items(PyObject* obj) {
    json::Array out;
    out.reserve(reserve_hint(obj));
    each_item(obj, [&](PyObject* item) { out.push_back(any_to_json(item)); });
    return out;
}

}  // namespace

namespace records_detail {

int plain_number(PyObject* v, double& out) {
    if (PyFloat_CheckExact(v)) {
        out = PyFloat_AS_DOUBLE(v);
        return std::isfinite(out) ? 1 : 0;
    }
    if (PyLong_CheckExact(v)) {
        int overflow = 0;
        const long long x = PyLong_AsLongLongAndOverflow(v, &overflow);
        if (overflow != 0 || (x == -1 && PyErr_Occurred())) {
            PyErr_Clear();
            return -1;
        }
        out = static_cast<double>(x);
        return 1;
    }
    return -1;
}

bool plain_text(PyObject* v, std::string* out) {
    if (!PyUnicode_CheckExact(v)) return false;
    Py_ssize_t n = 0;
    const char* text = PyUnicode_AsUTF8AndSize(v, &n);
    if (!text) {
        PyErr_Clear();
        return false;
    }
    if (out) out->assign(text, static_cast<std::size_t>(n));
    return true;
}

bool plain_scalar(PyObject* v) {
    double x = 0.0;
    return v == Py_None || PyBool_Check(v) || plain_number(v, x) >= 0 || plain_text(v, nullptr);
}

std::vector<PyObject*> intern_keys(const std::string_view* keys, std::size_t n) {
    // Held for the life of the process, like the interpreter's own interned names; a key that
    // cannot be made is matched by its text instead.
    std::vector<PyObject*> out(n, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        PyObject* s = PyUnicode_FromStringAndSize(keys[i].data(), static_cast<Py_ssize_t>(keys[i].size()));
        if (!s) {
            PyErr_Clear();
            continue;
        }
        PyUnicode_InternInPlace(&s);
        out[i] = s;
    }
    return out;
}

int key_index(PyObject* key, const std::vector<PyObject*>& interned, const std::string_view* keys, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (interned[i] == key) return static_cast<int>(i);
    Py_ssize_t size = 0;
    const char* text = PyUnicode_AsUTF8AndSize(key, &size);
    if (!text) {
        PyErr_Clear();
        return -2;
    }
    const std::string_view view(text, static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < n; ++i)
        if (keys[i] == view) return static_cast<int>(i);
    return -1;
}

void for_each_item(const Call& c, std::size_t i, void (*take)(PyObject* item, void* state), void* state) {
    with_note(c, i, [&] { each_item(c.arg(i) ? c.arg(i) : Py_None, [&](PyObject* item) { take(item, state); }); });
}

}  // namespace records_detail

json::Array record_list(const Call& c, std::size_t i) {
    return with_note(c, i, [&] { return list_items(c.arg(i) ? c.arg(i) : Py_None); });
}

}  // namespace hexlorin
