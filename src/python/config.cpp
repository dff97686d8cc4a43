#include "python/config.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "json/normalize.h"
#include "python/json_convert.h"

namespace hexlorin {
namespace {

// The full upper-case form of one non-ASCII character, by the interpreter's str.upper.
std::string upper_case(std::string_view utf8_char) {
    Ref ch = Ref::check(PyUnicode_DecodeUTF8(utf8_char.data(), static_cast<Py_ssize_t>(utf8_char.size()), nullptr));
    Ref upper = Ref::check(PyObject_CallMethod(ch.get(), "upper", nullptr));
    Py_ssize_t n = 0;
    const char* s = PyUnicode_AsUTF8AndSize(upper.get(), &n);
    if (!s) throw_py();
    return std::string(s, static_cast<std::size_t>(n));
}

bool ascii_str(PyObject* obj) {
    return PyUnicode_CheckExact(obj) && PyUnicode_IS_READY(obj) && PyUnicode_IS_ASCII(obj);
}

// A value of a plain dict converted into `out` as any_to_json converts it; false for any other
// value, among them those whose conversion may fail (an int beyond 64 bits, a str with a lone
// surrogate) or may run code of the object's own (anything not of an exact built-in type).
bool plain_value(PyObject* v, json::Json& out) {
    if (PyLong_CheckExact(v)) {
        // What any_to_json gives too, but without first ruling out NumPy's types by name.
        int overflow = 0;
        const long long x = PyLong_AsLongLongAndOverflow(v, &overflow);
        if (overflow != 0) return false;
        out = json::Json(static_cast<std::int64_t>(x));
        return true;
    }
    if (PyUnicode_CheckExact(v)) {
        if (!ascii_str(v) && PyUnicode_AsUTF8AndSize(v, nullptr) == nullptr) {
            PyErr_Clear();  // the general route raises it again, in its place
            return false;
        }
    } else if (v != Py_None && !PyBool_Check(v) && !PyFloat_CheckExact(v)) {
        return false;
    }
    out = any_to_json(v);
    return true;
}

}  // namespace

bool ConfigArg::take_plain(PyObject* obj) {
    if (!PyDict_CheckExact(obj) || PyDict_GET_SIZE(obj) > static_cast<Py_ssize_t>(kPlainEntries)) return false;
    // any_to_json enters a recursive call for the dict, which fails at the recursion limit.
    if (Py_EnterRecursiveCall("")) {
        PyErr_Clear();  // the general route raises it again, with its own wording
        return false;
    }
    Py_LeaveRecursiveCall();
    Py_ssize_t pos = 0;
    PyObject *k, *v;
    // No code of the dict's own runs here, so it cannot change under the walk.
    while (PyDict_Next(obj, &pos, &k, &v)) {
        bool taken = false;
        if (ascii_str(k)) {
            const std::string_view text(static_cast<const char*>(PyUnicode_DATA(k)),
                                        static_cast<std::size_t>(PyUnicode_GET_LENGTH(k)));
            Entry& e = *std::construct_at(&entries_[count_++], Entry{Ref::borrow(k), text, json::Json()});
            taken = plain_value(v, e.value);
        }
        if (!taken) {
            std::destroy_n(entries_, count_);
            count_ = 0;
            return false;
        }
    }
    plain_ = true;
    return true;
}

std::optional<json::Json> ConfigArg::json() && {
    if (!plain_) return std::move(value_);
    json::Object out;
    for (Entry& e : std::span(entries_, count_)) out.insert_or_assign(std::string(e.text), std::move(e.value));
    return std::optional<json::Json>(std::in_place, std::move(out));
}

ConfigArg to_config(const Call& c, std::size_t i) {
    ConfigArg out;
    if (!c.given(i)) return out;
    with_note(c, i, [&] {
        if (out.take_plain(c.arg(i))) return;
        out.value_ = any_to_json(c.arg(i));
    });
    return out;
}

json::Json normalize_config(json::Json value) { return json::normalize_config(std::move(value), upper_case); }

std::string normalize_key(std::string_view key) { return json::camel_case_key(key, upper_case); }

namespace {

bool integer_zero(const json::Json& v) { return v.is_u64() && v.as_u64() == 0; }

[[noreturn]] void refuse_zero(std::string_view name) { err(std::string(name) + " must be greater than zero"); }

}  // namespace

void zero_check(const json::Json& normalized, ZeroChecked names) {
    if (!normalized.is_object()) return;
    for (std::string_view name : names)
        if (const json::Json* v = normalized.find(normalize_key(name)); v && integer_zero(*v)) refuse_zero(name);
}

void zero_check(std::span<const ConfigArg::Entry> entries, ZeroChecked names) {
    for (std::string_view name : names) {
        const std::string key = normalize_key(name);
        const ConfigArg::Entry* kept = nullptr;
        for (const ConfigArg::Entry& e : entries)
            if ((!kept || e.text > kept->text) && normalize_key(e.text) == key) kept = &e;
        if (kept && integer_zero(kept->value)) refuse_zero(name);
    }
}

}  // namespace hexlorin
