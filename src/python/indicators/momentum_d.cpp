// Python functions of the Ichimoku cloud, the Know Sure Thing and Larsson.
#include "python/indicators/momentum_d.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <tuple>
#include <utility>

#include "indicators/error.h"
#include "indicators/momentum/ichimoku.h"
#include "indicators/momentum/kst.h"
#include "indicators/momentum/larsson.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/numpy.h"
#include "python/to_py.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace ichimoku = indicators_core::momentum::ichimoku_cloud;
namespace kst = indicators_core::momentum::kst;
namespace larsson = indicators_core::momentum::larsson;

namespace {

// A new zeroed float64 array of n values. NumPy takes the memory from calloc, so a long
// stretch of zeros costs address space but no pages until it is read or written; a request
// beyond what can be had raises MemoryError.
std::pair<Ref, double*> zeroed_f64_array(std::size_t n) {
    ensure_numpy();
    if (n > static_cast<std::size_t>(NPY_MAX_INTP) / sizeof(double)) throw std::bad_alloc();
    npy_intp dims[1] = {static_cast<npy_intp>(n)};
    Ref array = Ref::check(PyArray_ZEROS(1, dims, NPY_DOUBLE, 0));
    auto* data = static_cast<double*>(PyArray_DATA(reinterpret_cast<PyArrayObject*>(array.get())));
    return {std::move(array), data};
}

}  // namespace

PyObject* py_ichimoku_cloud(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    ConfigArg given = to_config(c, 3);
    validate_arrays({&highs, &lows, &closes});
    auto config = read_config_arg<ichimoku::IchimokuCloudConfig>(std::move(given), {"short", "medium", "long", "close"});
    const ichimoku::IchimokuSettings s = ichimoku::settings_of(config);

    // Arrays in the record's declared order; the spans are n + medium long (64-bit sizes).
    const std::size_t n = highs.size();
    const std::size_t spans = n + static_cast<std::size_t>(s.medium);
    std::array<Ref, 5> arrays;
    std::array<double*, 5> data{};
    for (std::size_t i : {0, 1, 4}) {
        auto [array, values] = new_f64_array(n);
        arrays[i] = Ref(array);
        data[i] = values;
    }
    for (std::size_t i : {2, 3}) std::tie(arrays[i], data[i]) = zeroed_f64_array(spans);
    ichimoku::ichimoku_cloud_into(highs, lows, closes, s, {data[0], data[1], data[2], data[3], data[4]});

    static constexpr auto table = json::detail::table_of<ichimoku::IchimokuCloudResult>();
    static constexpr auto order = json::detail::key_order<ichimoku::IchimokuCloudResult>();
    Ref dict = Ref::check(PyDict_New());
    for (std::size_t i : order) {
        // The spans' first medium positions are the zeros they were created with.
        to_py_detail::finite_or_nan(i == 2 || i == 3 ? data[i] + s.medium : data[i], n);
        to_py_detail::set_item(dict.get(), table.fields[i].key, arrays[i].release());
    }
    return dict.release();
}

PyObject* py_kst(Call& c) {
    SeriesArg prices = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(prices);
    auto config = read_config_arg<kst::KSTConfig>(
        std::move(given), {"roc1_period", "roc2_period", "roc3_period", "roc4_period", "sma1_period", "sma2_period",
                           "sma3_period", "sma4_period", "signal_period"});
    return to_py_filled<kst::KSTResult>(prices.size(), [&](const auto& out) {
        kst::kst_into(prices, config, out[0], out[1]);
        return indicators_core::error::Result<void>{};
    });
}

PyObject* py_larsson(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1);
    validate_arrays({&highs, &lows});
    larsson::LarssonResult r = larsson::larsson(highs, lows);

    // The states as a list of texts, one shared str per state.
    const std::array<Ref, 3> texts = {str("P1"), str("P2"), str("P3")};
    Ref signal = Ref::check(PyList_New(static_cast<Py_ssize_t>(r.signal.size())));
    for (std::size_t i = 0; i < r.signal.size(); ++i)
        PyList_SET_ITEM(signal.get(), static_cast<Py_ssize_t>(i),
                        Py_NewRef(texts[static_cast<std::size_t>(r.signal[i])].get()));

    Ref dict = Ref::check(PyDict_New());  // keys in ascending order
    to_py_detail::set_item(dict.get(), "signal", signal.release());
    to_py_detail::set_item(dict.get(), "v1", to_py_detail::value_to_py(std::move(r.v1)));
    to_py_detail::set_item(dict.get(), "v2", to_py_detail::value_to_py(std::move(r.v2)));
    return dict.release();
}

}  // namespace hexlorin::indicators
