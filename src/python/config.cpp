#include "python/config.h"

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

}  // namespace

std::optional<json::Json> to_config(const Call& c, std::size_t i) {
    if (!c.given(i)) return std::nullopt;
    return with_note(c, i, [&] { return any_to_json(c.arg(i)); });
}

json::Json normalize_config(json::Json value) { return json::normalize_config(std::move(value), upper_case); }

}  // namespace hexlorin
