#include "python/records.h"

#include <algorithm>

#include "python/json_convert.h"

namespace hexlorin {
namespace {

json::Array list_items(PyObject* obj) {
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
    json::Array out;
    // The length only reserves room; a failing or implausible one is no error.
    constexpr Py_ssize_t kMaxReserve = 1 << 16;
    const Py_ssize_t hint = PySequence_Size(obj);
    if (hint < 0) PyErr_Clear();
    else out.reserve(static_cast<std::size_t>(std::min(hint, kMaxReserve)));
    Ref it = Ref::check(PyObject_GetIter(obj));
    while (Ref item = Ref(PyIter_Next(it.get()))) out.push_back(any_to_json(item.get()));
    if (PyErr_Occurred()) throw_py();
    return out;
}

}  // namespace

json::Array record_list(const Call& c, std::size_t i) {
    return with_note(c, i, [&] { return list_items(c.arg(i) ? c.arg(i) : Py_None); });
}

}  // namespace hexlorin
