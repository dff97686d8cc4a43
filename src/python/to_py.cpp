#include "python/to_py.h"

#include <cmath>

#include "python/convert.h"

namespace hexlorin::to_py_detail {

PyObject* value_to_py(double v) { return std::isfinite(v) ? PyFloat_FromDouble(v) : Py_NewRef(Py_None); }

PyObject* value_to_py(const std::string& v) { return str(v).release(); }

PyObject* value_to_py(const std::vector<double>& v) {
    std::vector<double> out(v);
    for (double& x : out)
        if (!std::isfinite(x)) x = std::nan("");
    return f64_out(std::move(out));
}

PyObject* value_to_py(std::vector<double>&& v) {
    for (double& x : v)
        if (!std::isfinite(x)) x = std::nan("");
    return f64_out(std::move(v));
}

PyObject* value_to_py(const std::vector<std::int32_t>& v) {
    return f64_out(std::vector<double>(v.begin(), v.end()));
}

void set_item(PyObject* dict, std::string_view key, PyObject* owned_value) {
    Ref value = Ref::check(owned_value);
    Ref k = str(key);
    if (PyDict_SetItem(dict, k.get(), value.get()) < 0) throw_py();
}

PyObject* empty_list_result() { return f64_out({}); }

}  // namespace hexlorin::to_py_detail
