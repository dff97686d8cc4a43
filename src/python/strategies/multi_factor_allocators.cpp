#include "python/strategies/multi_factor_allocators.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "python/config.h"
#include "python/convert.h"
#include "python/json_convert.h"
#include "python/numpy.h"
#include "python/records.h"
#include "strategies/hexlorins/allocators.h"

namespace hexlorin {
namespace {

namespace portfolio = strategies_core::hexlorins::portfolio;
using portfolio::Bar;
using portfolio::FactorPoint;

// A list whose length differs from the first list's: "<name> has length <n>, expected <n0>".
template <class R>
void require_length(const std::vector<R>& records, std::string_view name, std::size_t expected) {
    if (records.size() != expected)
        err(std::string(name) + " has length " + std::to_string(records.size()) + ", expected " +
            std::to_string(expected));
}

// Parameter i as a two-dimensional float64 array. An aligned float64 array of native byte order
// is read in place whatever its strides; anything else goes through NumPy's conversion with
// forced casting. The result must have two dimensions.
Ref matrix_arg(const Call& c, std::size_t i) {
    return with_note(c, i, [&] {
        ensure_numpy();
        PyObject* obj = c.arg(i) ? c.arg(i) : Py_None;
        if (PyArray_Check(obj)) {
            auto* a = reinterpret_cast<PyArrayObject*>(obj);
            if (PyArray_TYPE(a) == NPY_DOUBLE && PyArray_ISNOTSWAPPED(a) && PyArray_ISALIGNED(a)) {
                if (PyArray_NDIM(a) != 2)
                    raise(PyExc_TypeError, "array cannot be converted to a two-dimensional float64 array");
                return Ref::borrow(obj);
            }
        }
        PyArray_Descr* descr = PyArray_DescrFromType(NPY_DOUBLE);
        Ref converted = Ref::check(PyArray_FromAny(obj, descr, 0, 0, NPY_ARRAY_FORCECAST | NPY_ARRAY_ALIGNED, nullptr));
        if (PyArray_NDIM(reinterpret_cast<PyArrayObject*>(converted.get())) != 2)
            raise(PyExc_TypeError, "array cannot be converted to a two-dimensional float64 array");
        return converted;
    });
}

// The allocators' common frame: closes, config, the rows, "closes must not be empty", then the
// configuration read strictly.
template <class Config, class Weights>
PyObject* allocate(Call& c, Weights weights) {
    Ref closes = matrix_arg(c, 0);
    ConfigArg config = to_config(c, 1);
    const std::vector<std::vector<double>> rows = f64_matrix(closes.get());
    if (rows.empty()) err("closes must not be empty");
    const std::optional<Config> cfg = read_config_arg<Config>(std::move(config));
    return f64_out(weights(rows, cfg));
}

}  // namespace

PyObject* py_multi_factor_strategy(Call& c) {
    ReceivedRecords<FactorPoint> value_items = receive_records<FactorPoint>(c, 0);
    ReceivedRecords<FactorPoint> quality_items = receive_records<FactorPoint>(c, 1);
    ReceivedRecords<FactorPoint> momentum_items = receive_records<FactorPoint>(c, 2);
    ReceivedRecords<Bar> price_items = receive_records<Bar>(c, 3);
    ConfigArg config = to_config(c, 4);
    const auto value = read_received(std::move(value_items), c.param(0));
    const auto quality = read_received(std::move(quality_items), c.param(1));
    const auto momentum = read_received(std::move(momentum_items), c.param(2));
    const auto prices = read_received(std::move(price_items), c.param(3));
    require_records(value, c.param(0));
    require_records(quality, c.param(1));
    require_records(momentum, c.param(2));
    require_records(prices, c.param(3));
    // Assets are matched by position, so lists of other lengths cannot be paired up.
    require_length(quality, c.param(1), value.size());
    require_length(momentum, c.param(2), value.size());
    require_length(prices, c.param(3), value.size());
    const auto cfg = read_config_arg<portfolio::MultiFactorConfig>(std::move(config));
    return f64_out(portfolio::multi_factor_strategy(value, quality, momentum, prices, cfg));
}

PyObject* py_risk_parity_strategy(Call& c) {
    return allocate<portfolio::RiskParityConfig>(c, portfolio::risk_parity_weights);
}

PyObject* py_dual_momentum_strategy(Call& c) {
    return allocate<portfolio::DualMomentumConfig>(c, portfolio::dual_momentum_weights);
}

}  // namespace hexlorin
