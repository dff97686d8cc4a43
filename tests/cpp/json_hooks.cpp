// A small extension module for the tests: it reaches the JSON conversions directly where no
// function of the module does yet. Built by tests/test_json_config.py.
#include "json/describe.h"
#include "python/json_convert.h"
#include "python/numpy.h"

using namespace hexlorin;

namespace {

// The JSON value as text, each scalar by its reader description.
std::string show(const json::Json& v) {
    if (v.is_array()) {
        std::string s = "[";
        for (const auto& x : v.as_array()) s += (s.size() > 1 ? ", " : "") + show(x);
        return s + "]";
    }
    if (v.is_object()) {
        std::string s = "{";
        for (const auto& [k, x] : v.as_object()) s += (s.size() > 1 ? ", " : "") + json::quoted(k) + ": " + show(x);
        return s + "}";
    }
    return json::describe(v);
}

template <class F>
PyObject* guarded(F&& f) {
    try {
        return f();
    } catch (const PyError&) {
        return nullptr;
    }
}

PyObject* to_json_text(PyObject*, PyObject* obj) {
    return guarded([&] { return str(show(any_to_json(obj))).release(); });
}

PyObject* round_trip(PyObject*, PyObject* obj) {
    return guarded([&] { return json_to_py(any_to_json(obj)); });
}

PyObject* matrix_rows(PyObject*, PyObject* obj) {
    return guarded([&]() -> PyObject* {
        ensure_numpy();
        auto rows = f64_matrix(obj);
        Ref list = Ref::check(PyList_New(0));
        for (const auto& row : rows) {
            Ref r = Ref::check(PyList_New(0));
            for (double d : row)
                if (PyList_Append(r.get(), Ref::check(PyFloat_FromDouble(d)).get()) < 0) throw_py();
            if (PyList_Append(list.get(), r.get()) < 0) throw_py();
        }
        return list.release();
    });
}

PyMethodDef kMethods[] = {
    {"to_json_text", to_json_text, METH_O, nullptr},
    {"round_trip", round_trip, METH_O, nullptr},
    {"matrix_rows", matrix_rows, METH_O, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef kModule = {PyModuleDef_HEAD_INIT, "json_hooks", nullptr, -1, kMethods,
                       nullptr, nullptr, nullptr, nullptr};

}  // namespace

PyMODINIT_FUNC PyInit_json_hooks() { return PyModule_Create(&kModule); }
