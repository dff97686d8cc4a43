// A small extension module for the tests: it reaches the JSON conversions directly where no
// function of the module does yet. Built by tests/test_json_config.py.
#include "factors/records.h"
#include "json/describe.h"
#include "python/json_convert.h"
#include "python/numpy.h"
#include "python/records.h"
#include "python/to_py.h"

using namespace hexlorin;

namespace {

// The JSON value as text, each scalar by its reader description.
std::string show(const json::Json& v) {
    // Packed numbers are rebuilt as an ordinary Json array, so they print exactly like an array of
    // single numbers.
    if (v.is_numbers()) return show(json::Json(v.as_numbers().items()));  // packed: shown as its items
    if (v.is_array()) {
        std::string s = "[";
        // The separator is added only once the text is longer than the opening bracket, that is,
        // from the second item on.
        for (const auto& x : v.as_array()) s += (s.size() > 1 ? ", " : "") + show(x);
        return s + "]";
    }
    if (v.is_object()) {
        std::string s = "{";
        // Each key goes through json::quoted, so keys print with the same escapes as string
        // values.
        for (const auto& [k, x] : v.as_object()) s += (s.size() > 1 ? ", " : "") + json::quoted(k) + ": " + show(x);
        return s + "}";
    }
    // Scalars use the same description text the reader puts in its error messages.
    return json::describe(v);
}

// Turns a thrown PyError into a nullptr return, which CPython reads as a raised error. Any other
// exception type escapes.
template <class F>
PyObject* guarded(F&& f) {
    try {
        return f();
    } catch (const PyError&) {
        return nullptr;
    }
}

PyObject* to_json_text(PyObject*, PyObject* obj) {
    // release hands the new string's reference to the caller.
    return guarded([&] { return str(show(any_to_json(obj))).release(); });
}

// JSON in, Python out, so a test can compare what a value becomes after both conversions.
PyObject* round_trip(PyObject*, PyObject* obj) {
    return guarded([&] { return json_to_py(any_to_json(obj)); });
}

PyObject* matrix_rows(PyObject*, PyObject* obj) {
    return guarded([&]() -> PyObject* {
        // NumPy must be initialised before f64_matrix reads an array.
        ensure_numpy();
        auto rows = f64_matrix(obj);
        Ref list = Ref::check(PyList_New(0));
        for (const auto& row : rows) {
            // Each new object is held in a Ref, so a throw part-way through drops what was built
            // so far. PyList_Append adds its own reference, so the float's Ref still releases the
            // original.
            Ref r = Ref::check(PyList_New(0));
            for (double d : row)
                if (PyList_Append(r.get(), Ref::check(PyFloat_FromDouble(d)).get()) < 0) throw_py();
            if (PyList_Append(list.get(), r.get()) < 0) throw_py();
        }
        // Only the outer list's reference is handed over, and each row is now owned by the list.
        return list.release();
    });
}

// A record-list argument named `name` read as R and handed back through to_py, in the step
// order of the functions that take record lists.
template <class R>
PyObject* records(PyObject* obj) {
    // Parsed once at compile time. The parameter name "points" is what record-reading errors
    // report.
    static constexpr Signature sig = parse_signature("records(points)");
    return guarded([&] {
        Call c{sig};
        c.slot[0] = obj;
        // The steps run in the same order as the module's record-taking functions: get the list,
        // read each item as R, check the result, then convert back.
        json::Array items = record_list(c, 0);
        std::vector<R> read = read_records_arg<R>(items, c.param(0));
        require_records(read, c.param(0));
        return to_py(read);
    });
}

namespace data = factors_core::types::data;
// Each entry instantiates records for one record type, so the Python tests can reach every reader
// directly.
PyObject* fundamental_points(PyObject*, PyObject* o) { return records<data::FundamentalPoint>(o); }
PyObject* factor_points(PyObject*, PyObject* o) { return records<data::FactorPoint>(o); }
PyObject* earnings_reports(PyObject*, PyObject* o) { return records<data::EarningsReportPoint>(o); }
PyObject* on_chain_points(PyObject*, PyObject* o) { return records<data::OnChainDataPoint>(o); }
PyObject* prediction_points(PyObject*, PyObject* o) { return records<data::PredictionMarketPoint>(o); }
PyObject* price_bars(PyObject*, PyObject* o) { return records<data::Bar>(o); }
PyObject* market_bars(PyObject*, PyObject* o) { return records<indicators_core::types::Bar>(o); }

// METH_O passes the single argument as the second parameter. The all-null entry ends the table.
PyMethodDef kMethods[] = {
    {"fundamental_points", fundamental_points, METH_O, nullptr},
    {"factor_points", factor_points, METH_O, nullptr},
    {"earnings_reports", earnings_reports, METH_O, nullptr},
    {"on_chain_points", on_chain_points, METH_O, nullptr},
    {"prediction_points", prediction_points, METH_O, nullptr},
    {"price_bars", price_bars, METH_O, nullptr},
    {"market_bars", market_bars, METH_O, nullptr},
    {"to_json_text", to_json_text, METH_O, nullptr},
    {"round_trip", round_trip, METH_O, nullptr},
    {"matrix_rows", matrix_rows, METH_O, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

// An m_size of -1 declares module state in globals, so the module does not support per-interpreter
// instances.
PyModuleDef kModule = {PyModuleDef_HEAD_INIT, "json_hooks", nullptr, -1, kMethods, nullptr, nullptr, nullptr, nullptr};

}  // namespace

// CPython finds this init function by the name json_hooks, which must match the module name above.
PyMODINIT_FUNC PyInit_json_hooks() { return PyModule_Create(&kModule); }
