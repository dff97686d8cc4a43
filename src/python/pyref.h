#pragma once
// Ownership of Python references and the one way errors leave a function body.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <string>
#include <string_view>
#include <utility>

namespace hexlorin {

// Thrown after a Python exception has been set; the function-table trampoline turns it into
// a NULL return. Every other C++ exception is translated there too.
struct PyError {};

[[noreturn]] inline void throw_py() { throw PyError{}; }

// Owns one strong reference.
class Ref {
public:
    Ref() = default;
    explicit Ref(PyObject* owned) : p_(owned) {}
    static Ref borrow(PyObject* o) {
        Py_XINCREF(o);
        return Ref(o);
    }
    // Owns a new reference returned by the C API; throws when it is NULL (exception set).
    static Ref check(PyObject* owned) {
        if (!owned) throw_py();
        return Ref(owned);
    }
    Ref(const Ref& o) : p_(o.p_) { Py_XINCREF(p_); }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~Ref() { Py_XDECREF(p_); }

    PyObject* get() const { return p_; }
    PyObject* release() { return std::exchange(p_, nullptr); }
    explicit operator bool() const { return p_ != nullptr; }

private:
    PyObject* p_ = nullptr;
};

// Raises ValueError with the message.
[[noreturn]] void err(std::string_view message);
// Raises the given exception type with the message.
[[noreturn]] void raise(PyObject* type, std::string_view message);
// Adds a note to the pending exception (a no-op when none is pending).
void add_note_to_pending(std::string_view note);
// A str from UTF-8 text (throws on failure).
Ref str(std::string_view text);

}  // namespace hexlorin
