/*
 * Binds one call's positional and keyword arguments into the slots of a Call by the parameter
 * names of its Signature, raising TypeError in the interpreter's wording on failure. Positionals
 * are checked for surplus and copied first, then each keyword is matched by name, then required
 * parameters still empty are reported together.
 */
#include "python/args.h"

#include <string>

namespace hexlorin {
namespace {

[[noreturn]] void type_error(const std::string& text) { raise(PyExc_TypeError, text); }

// Joins names Python-style: two give "'a' and 'b'", three give "'a', 'b', and 'c'".
std::string quoted_list(const std::string_view* names, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) out += (n == 2) ? " and " : (i + 1 == n ? ", and " : ", ");
        out += '\'';
        out.append(names[i]);
        out += '\'';
    }
    return out;
}

}  // namespace

void bind(Call& call, PyObject* args, PyObject* kwargs) {
    const Signature& sig = call.sig;
    const std::string fn = std::string(sig.name) + "()";
    const Py_ssize_t given = args ? PyTuple_GET_SIZE(args) : 0;
    // For "sma(values, period=None)" (required 1, count 2), three positionals give "sma() takes
    // from 1 to 2 positional arguments but 3 were given".
    if (static_cast<std::size_t>(given) > sig.count) {
        std::string text = fn + " takes ";
        if (sig.required < sig.count)
            text += "from " + std::to_string(sig.required) + " to " + std::to_string(sig.count);
        else text += std::to_string(sig.count);
        text += " positional arguments but " + std::to_string(given) + (given == 1 ? " was" : " were") + " given";
        type_error(text);
    }
    for (Py_ssize_t i = 0; i < given; ++i) call.slot[static_cast<std::size_t>(i)] = PyTuple_GET_ITEM(args, i);
    if (kwargs && PyDict_GET_SIZE(kwargs) > 0) {
        PyObject *key, *value;
        Py_ssize_t pos = 0;
        while (PyDict_Next(kwargs, &pos, &key, &value)) {
            Py_ssize_t len = 0;
            const char* utf8 = PyUnicode_Check(key) ? PyUnicode_AsUTF8AndSize(key, &len) : nullptr;
            if (!utf8) {
                // A non-str key raises TypeError here; a str that fails to encode keeps its own
                // pending error.
                if (!PyErr_Occurred()) type_error("keywords must be strings");
                throw_py();
            }
            const std::string_view kw(utf8, static_cast<std::size_t>(len));
            std::size_t k = 0;
            while (k < sig.count && sig.params[k].name != kw) ++k;
            if (k == sig.count) type_error(fn + " got an unexpected keyword argument '" + std::string(kw) + "'");
            // A slot already filled, by position or an earlier keyword, means a doubled argument;
            // this relies on the slots starting as nullptr.
            if (call.slot[k]) type_error(fn + " got multiple values for argument '" + std::string(kw) + "'");
            call.slot[k] = value;
        }
    }
    std::array<std::string_view, kMaxParams> missing{};
    std::size_t n_missing = 0;
    // Optional parameters may stay nullptr; only the others count as missing.
    for (std::size_t k = 0; k < sig.count; ++k)
        if (!sig.params[k].optional && !call.slot[k]) missing[n_missing++] = sig.params[k].name;
    if (n_missing > 0)
        type_error(fn + " missing " + std::to_string(n_missing) + " required positional " +
                   (n_missing == 1 ? "argument: " : "arguments: ") + quoted_list(missing.data(), n_missing));
}

}  // namespace hexlorin
