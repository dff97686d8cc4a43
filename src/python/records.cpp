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

json::Array list_items(PyObject* obj) {
    json::Array out;
    out.reserve(records_detail::reserve_hint(obj, sizeof(json::Json)));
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

KeyNames intern_keys(const std::string_view* keys, std::size_t n) {
    // Held for the life of the process, like the interpreter's own interned names.
    KeyNames out{std::vector<PyObject*>(n, nullptr), std::vector<Py_hash_t>(n, -1), {}, true};
    std::size_t size = 4;
    while (size < 2 * n) size *= 2;
    out.slots.assign(size, 0);
    for (std::size_t i = 0; i < n; ++i) {
        PyObject* s = PyUnicode_FromStringAndSize(keys[i].data(), static_cast<Py_ssize_t>(keys[i].size()));
        if (!s) {
            PyErr_Clear();
            out.all_made = false;
            continue;
        }
        PyUnicode_InternInPlace(&s);
        out.interned[i] = s;
        out.hashes[i] = PyObject_Hash(s);  // a str's hash never fails
        std::size_t slot = static_cast<std::size_t>(out.hashes[i]) & (size - 1);
        while (out.slots[slot] != 0) slot = (slot + 1) & (size - 1);
        out.slots[slot] = static_cast<std::uint16_t>(i + 1);
    }
    return out;
}

int key_index(PyObject* key, const KeyNames& names, const std::string_view* keys, std::size_t n) {
    // Every str that went into a dict has its hash cached, so hashing the key costs a read. A key
    // written in the caller's source is the interned name itself; another str of the same hash
    // has its text compared.
    const Py_hash_t hash = PyObject_Hash(key);
    if (hash == -1) {
        PyErr_Clear();
        return -2;
    }
    Py_ssize_t size = 0;
    const char* data = nullptr;
    auto text = [&]() -> const char* {
        if (!data && !(data = PyUnicode_AsUTF8AndSize(key, &size))) PyErr_Clear();
        return data;
    };
    const std::size_t mask = names.slots.size() - 1;
    for (std::size_t slot = static_cast<std::size_t>(hash) & mask; names.slots[slot] != 0; slot = (slot + 1) & mask) {
        const std::size_t i = names.slots[slot] - 1u;
        if (names.interned[i] == key) return static_cast<int>(i);
        if (names.hashes[i] != hash) continue;
        if (!text()) return -2;
        if (keys[i] == std::string_view(data, static_cast<std::size_t>(size))) return static_cast<int>(i);
    }
    // No name of that hash. The key's text must still exist, as the JSON road encodes it.
    if (!text()) return -2;
    if (!names.all_made) {
        const std::string_view view(data, static_cast<std::size_t>(size));
        for (std::size_t i = 0; i < n; ++i)
            if (!names.interned[i] && keys[i] == view) return static_cast<int>(i);
    }
    return -1;
}

std::size_t reserve_hint(PyObject* obj, std::size_t item_size) {
    // A list or tuple knows its length, but its items may all be one object (or None, refused at
    // once), so even its room is bounded; past the bound the records grow as they are read.
    constexpr std::size_t kMaxKnownBytes = std::size_t{1} << 28;
    constexpr std::size_t kMaxReportedBytes = std::size_t{1} << 21;
    if (PyList_CheckExact(obj) || PyTuple_CheckExact(obj))
        return std::min(static_cast<std::size_t>(Py_SIZE(obj)), kMaxKnownBytes / item_size);
    if (PyUnicode_Check(obj) || !PySequence_Check(obj)) return 0;
    const Py_ssize_t hint = PySequence_Size(obj);
    if (hint < 0) {
        PyErr_Clear();
        return 0;
    }
    return std::min(static_cast<std::size_t>(hint), kMaxReportedBytes / item_size);
}

void for_each_item(const Call& c, std::size_t i, void (*take)(PyObject* item, void* state), void* state) {
    with_note(c, i, [&] { each_item(c.arg(i) ? c.arg(i) : Py_None, [&](PyObject* item) { take(item, state); }); });
}

}  // namespace records_detail

json::Array record_list(const Call& c, std::size_t i) {
    return with_note(c, i, [&] { return list_items(c.arg(i) ? c.arg(i) : Py_None); });
}

}  // namespace hexlorin
