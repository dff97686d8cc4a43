#define HEXLORIN_NUMPY_OWNER
#include "python/numpy.h"

#include <string>

namespace hexlorin {

void ensure_numpy() {
    if (PyArray_API != nullptr) return;
    // The import may release the interpreter lock; no lock of ours is held across it, and a
    // second thread loading at the same time stores the same table.
    if (_import_array() >= 0) return;
    std::string detail;
    PyObject *type, *value, *tb;
    PyErr_Fetch(&type, &value, &tb);
    if (value) {
        PyObject* s = PyObject_Str(value);
        if (s) {
            const char* utf8 = PyUnicode_AsUTF8(s);
            if (utf8) detail = utf8;
            Py_DECREF(s);
        }
    }
    PyErr_Clear();
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(tb);
    PyArray_API = nullptr;
    std::string text = "Failed to access NumPy array API capsule";
    if (!detail.empty()) text += ": " + detail;
    raise(PyExc_ImportError, text);
}

}  // namespace hexlorin
