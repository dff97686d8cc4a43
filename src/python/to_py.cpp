#include "python/to_py.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>

#include "indicators/primitives.h"
#include "python/convert.h"

namespace hexlorin::to_py_detail {

PyObject* value_to_py(double v) { return std::isfinite(v) ? PyFloat_FromDouble(v) : Py_NewRef(Py_None); }

PyObject* value_to_py(const std::string& v) { return str(v).release(); }

namespace {

// Every non-finite value (NaN included) becomes the quiet NaN, as a series passed through JSON
// (null) and back would read. Decided on the exponent bits so the loop vectorises.
void non_finite_to_nan(std::span<double> v) {
    constexpr std::uint64_t exponent = 0x7FF0000000000000ull;
    std::uint64_t quiet_nan;
    const double nan = std::nan("");
    std::memcpy(&quiet_nan, &nan, sizeof nan);
    for (double& x : v) {
        std::uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        bits = (bits & exponent) == exponent ? quiet_nan : bits;
        std::memcpy(&x, &bits, sizeof bits);
    }
}

}  // namespace

PyObject* value_to_py(const std::vector<double>& v) {
    std::vector<double> out(v);
    non_finite_to_nan(out);
    return f64_out(std::move(out));
}

PyObject* value_to_py(std::vector<double>&& v) {
    non_finite_to_nan(v);
    return f64_out(std::move(v));
}

PyObject* value_to_py(const std::vector<std::int32_t>& v) { return f64_out(std::vector<double>(v.begin(), v.end())); }

void set_item(PyObject* dict, std::string_view key, PyObject* owned_value) {
    Ref value = Ref::check(owned_value);
    Ref k = str(key);
    if (PyDict_SetItem(dict, k.get(), value.get()) < 0) throw_py();
}

PyObject* empty_list_result() { return f64_out({}); }

// Finite stretches are passed over by the vectorised scan; each run of non-finite values is made
// the quiet NaN one by one, written only where it differs. A record's warm-up is a short run of
// quiet NaN, so it is read, not rewritten, and the rest of the series is only scanned.
void finite_or_nan(double* data, std::size_t n) {
    const double nan = std::nan("");
    std::uint64_t quiet_nan;
    std::memcpy(&quiet_nan, &nan, sizeof nan);
    std::size_t i = 0;
    while ((i += indicators_core::first_non_finite({data + i, n - i})) < n) {
        for (; i < n && !std::isfinite(data[i]); ++i) {
            std::uint64_t bits;
            std::memcpy(&bits, &data[i], sizeof bits);
            if (bits != quiet_nan) data[i] = nan;
        }
    }
}

}  // namespace hexlorin::to_py_detail
