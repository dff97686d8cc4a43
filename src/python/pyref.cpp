/*
 * Sets Python exceptions and throws PyError so control unwinds to the trampoline, adds notes to a
 * pending exception, and builds str objects.
 */
#include "python/pyref.h"

namespace hexlorin {

void raise(PyObject* type, std::string_view message) {
    // If making the text fails, that failure's exception stays set instead, so a PyError is still
    // thrown with some exception pending.
    Ref text(PyUnicode_FromStringAndSize(message.data(), static_cast<Py_ssize_t>(message.size())));
    if (text) PyErr_SetObject(type, text.get());
    throw_py();
}

void err(std::string_view message) { raise(PyExc_ValueError, message); }

void add_note_to_pending(std::string_view note) {
    if (!PyErr_Occurred()) return;
    PyObject *type, *value, *tb;
    PyErr_Fetch(&type, &value, &tb);
    // Normalizing turns the fetched value into an exception instance, which is what has add_note.
    PyErr_NormalizeException(&type, &value, &tb);
    if (tb && value) PyException_SetTraceback(value, tb);
    if (value) {
        PyObject* text = PyUnicode_FromStringAndSize(note.data(), static_cast<Py_ssize_t>(note.size()));
        PyObject* r = text ? PyObject_CallMethod(value, "add_note", "O", text) : nullptr;
        Py_XDECREF(text);
        if (r) Py_DECREF(r);
        else PyErr_Clear();  // the original exception matters more than its note
    }
    // Hands all three fetched references back to the interpreter, so none are released here.
    PyErr_Restore(type, value, tb);
}

Ref str(std::string_view text) {
    return Ref::check(PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size())));
}

}  // namespace hexlorin
