#pragma once
// Argument binding. A function's parameter names live once, in the text signature of its
// function-table row ("sma(values, period=None)"); the signature is parsed at compile time and
// one binder applies it to every call, with the interpreter's wording for every TypeError.
#include <array>
#include <cstddef>
#include <string_view>

#include "python/pyref.h"

namespace hexlorin {

inline constexpr std::size_t kMaxParams = 12;

struct Param {
    std::string_view name;
    bool optional = false;  // written "name=None"
};

struct Signature {
    std::string_view name;
    std::array<Param, kMaxParams> params{};
    std::size_t count = 0;
    std::size_t required = 0;
};

// Parses "name(a, b=None)" (anything after the closing parenthesis is ignored).
constexpr Signature parse_signature(std::string_view text) {
    Signature s;
    const std::size_t open = text.find('(');
    const std::size_t close = text.find(')');
    s.name = text.substr(0, open);
    std::string_view list = text.substr(open + 1, close - open - 1);
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        Param p;
        const std::size_t eq = item.find('=');
        p.optional = eq != std::string_view::npos;
        p.name = item.substr(0, eq);
        if (s.count >= kMaxParams) throw "too many parameters";  // a compile-time error
        s.params[s.count++] = p;
        if (!p.optional) s.required = s.count;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return s;
}

// The bound arguments of one call: borrowed references, nullptr where absent.
struct Call {
    const Signature& sig;
    std::array<PyObject*, kMaxParams> slot{};

    std::string_view fn_name() const { return sig.name; }
    std::string_view param(std::size_t i) const { return sig.params[i].name; }
    PyObject* arg(std::size_t i) const { return slot[i]; }
    // Given and not None.
    bool given(std::size_t i) const { return slot[i] != nullptr && slot[i] != Py_None; }
};

// Binds positional and keyword arguments to the signature; raises TypeError (and throws
// PyError) on surplus, unknown, doubled or missing arguments.
void bind(Call& call, PyObject* args, PyObject* kwargs);

// Runs `convert` for parameter i; an exception it raises gains the note
// "while processing '{name}'".
template <class F>
auto with_note(const Call& c, std::size_t i, F&& convert) -> decltype(convert()) {
    try {
        return convert();
    } catch (const PyError&) {
        std::string note = "while processing '";
        note.append(c.param(i));
        note.push_back('\'');
        add_note_to_pending(note);
        throw;
    }
}

}  // namespace hexlorin
