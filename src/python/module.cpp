// The module `hexlorin`: its one exported entry, the module definition and the ordered function
// table. The table's order is the order of `__all__`.
#include <array>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "python/function.h"
#include "python/indicators/momentum_c.h"
#include "python/indicators/primitive_functions.h"
#include "python/indicators/trend_a.h"
#include "python/indicators/trend_b.h"
#include "python/indicators/volatility_d.h"
#include "python/registry.h"
#include "python/warmup.h"

namespace hexlorin {
namespace {

using namespace indicators;

constexpr FunctionRow kRows[] = {
    HEXLORIN_FN("calculate_rsi_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_ema_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_macd_warmup(fast_period, slow_period, signal_period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_stochastic_warmup(k_period, d_period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_williams_rwarmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_ichimoku_warmup(short, medium, long)", warmup::py_calculator),
    HEXLORIN_FN("calculate_adx_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_supertrend_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_chaikin_oscillator_warmup(fast_period, slow_period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_vwap_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_obv_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN0("calculate_accumulation_distribution_warmup()", warmup::py_calculate_accumulation_distribution_warmup),
    HEXLORIN_FN("calculate_kst_warmup(roc1, roc2, roc3, roc4, sma1, sma2, sma3, sma4, signal_period)",
                warmup::py_calculator),
    HEXLORIN_FN("calculate_mfi_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_keltner_channel_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_projection_oscillator_warmup(period, smooth)", warmup::py_calculator),
    HEXLORIN_FN("calculate_chandelier_exit_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN0("calculate_parabolic_sar_warmup()", warmup::py_calculate_parabolic_sar_warmup),
    HEXLORIN_FN("calculate_bollinger_bands_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_atr_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_alma_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_hma_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_wma_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_linreg_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_mad_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_variance_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_correlation_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_percent_rank_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_break_of_structure_warmup(lookaround)", warmup::py_calculator),
    HEXLORIN_FN("calculate_power_of_three_warmup(accumulation_period, manipulation_bars)", warmup::py_calculator),
    HEXLORIN_FN_DOC("calculate_indicator_warmup(indicator_type, params=None)",
                    "Warmup required for an arbitrary indicator, resolved by name + params dict.",
                    warmup::py_calculate_indicator_warmup),
    HEXLORIN_FN("momentum_index(prices, config=None)", py_momentum_index),
    HEXLORIN_FN("price_rate_of_change(values, config=None)", py_price_rate_of_change),
    HEXLORIN_FN("qstick(opens, closes, config=None)", py_qstick),
    HEXLORIN_FN("stochastic_oscillator(highs, lows, closes, config=None)", py_stochastic_oscillator),
    HEXLORIN_FN("ultimate_oscillator(highs, lows, closings, config=None)", py_ultimate_oscillator),
    HEXLORIN_FN("uo(highs, lows, closings, config=None)", py_ultimate_oscillator),
    HEXLORIN_FN("williams_r(highs, lows, closings, config=None)", py_williams_r),
    HEXLORIN_FN("absolute_price_oscillator(closes, fast_period=None, slow_period=None)", py_absolute_price_oscillator),
    HEXLORIN_FN("adx(highs, lows, closings, config=None)", py_adx),
    HEXLORIN_FN("alma(values, config=None)", py_alma),
    HEXLORIN_FN("aroon(highs, lows, config=None)", py_aroon),
    HEXLORIN_FN("balance_of_power(opens, highs, lows, closes)", py_balance_of_power),
    HEXLORIN_FN("cci(highs, lows, closings, config=None)", py_cci),
    HEXLORIN_FN("chande_forecast_oscillator(values)", py_chande_forecast_oscillator),
    HEXLORIN_FN("dema(values, period=None)", py_dema),
    HEXLORIN_FN("ema(values, period=None)", py_ema),
    HEXLORIN_FN("hma(values, period=None)", py_hma),
    HEXLORIN_FN("kama(values, config=None)", py_kama),
    HEXLORIN_FN("kaufman_efficiency_ratio(values, period=None)", py_kaufman_efficiency_ratio),
    HEXLORIN_FN("linreg(values, config=None)", py_linreg),
    HEXLORIN_FN("mass_index(highs, lows, ema_period=None, mi_period=None)", py_mass_index),
    HEXLORIN_FN("moving_max(values, period=None)", py_moving_max),
    HEXLORIN_FN("moving_min(values, period=None)", py_moving_min),
    HEXLORIN_FN("moving_sum(values, period=None)", py_moving_sum),
    HEXLORIN_FN("parabolic_sar(highs, lows, closings, config=None)", py_parabolic_sar),
    HEXLORIN_FN("pivot_points(high, low, close)", py_pivot_points),
    HEXLORIN_FN("fibonacci_pivot_points(high, low, close)", py_fibonacci_pivot_points),
    HEXLORIN_FN("camarilla_pivot_points(high, low, close)", py_camarilla_pivot_points),
    HEXLORIN_FN("random_index(highs, lows, closings, r_period=None, k_period=None, d_period=None)", py_random_index),
    HEXLORIN_FN("rma(values, period=None)", py_rma),
    HEXLORIN_FN("rolling_moving_average(values, period=None)", py_rolling_moving_average),
    HEXLORIN_FN("since(values)", py_since),
    HEXLORIN_FN("sma(values, period=None)", py_sma),
    HEXLORIN_FN("smoothed_moving_average(values, period=None)", py_smoothed_moving_average),
    HEXLORIN_FN("super_trend(highs, lows, closes, period=None, multiplier=None)", py_super_trend),
    HEXLORIN_FN("tema(values, period=None)", py_tema),
    HEXLORIN_FN("tma(values, period=None)", py_tma),
    HEXLORIN_FN("classify_market_trend(market_data, trailing_period_length=None)", py_classify_market_trend),
    HEXLORIN_FN("trix(values, period=None)", py_trix),
    HEXLORIN_FN("typical_price(highs, lows, closes)", py_typical_price),
    HEXLORIN_FN("vortex(highs, lows, closings, period=None)", py_vortex),
    HEXLORIN_FN("vwma(closes, volumes, period=None)", py_vwma),
    HEXLORIN_FN("wma(values, period=None)", py_wma),
    HEXLORIN_FN("oskren_ribbons(highs, lows, closes, config=None)", py_oskren_ribbons),
    HEXLORIN_FN("oskren_width_percentile(highs, lows, closes, config=None)", py_oskren_width_percentile),
    HEXLORIN_FN("owp(highs, lows, closes, config)", py_oskren_width_percentile),
    HEXLORIN_FN("strategy_metadata(name)", registry::py_strategy_metadata),
    HEXLORIN_FN("strategy_defaults(name)", registry::py_strategy_defaults),
    HEXLORIN_FN_DOC("run_strategy(id, input, config=None)",
                    "Run a registered strategy by its id over one unified open-high-low-close-volume input. "
                    "`input` is a dict with a required `closes` list and optional `opens`, `highs`, `lows`, "
                    "`volumes` and `timestamps` lists; `config` is an optional dict whose snake_case keys are "
                    "normalised to the camelCase field names of the strategy's configuration record.",
                    registry::py_run_strategy),
    HEXLORIN_FN0("get_strategy_registry()", registry::py_get_strategy_registry),
    HEXLORIN_FN("get_strategy_by_id(id)", registry::py_get_strategy_by_id),
    HEXLORIN_FN("get_strategies_by_category(category)", registry::py_get_strategies_by_category),
    HEXLORIN_FN0("get_all_categories()", registry::py_get_all_categories),
    HEXLORIN_FN0_DOC("get_strategy_defaults()", "Return the defaults of every registered strategy, keyed by strategy id.",
                     registry::py_get_strategy_defaults),
    HEXLORIN_FN0("get_factor_registry()", registry::py_get_factor_registry),
    HEXLORIN_FN("get_factor_by_id(id)", registry::py_get_factor_by_id),
    HEXLORIN_FN("get_factors_by_category(category)", registry::py_get_factors_by_category),
    HEXLORIN_FN0("get_all_factor_categories()", registry::py_get_all_factor_categories),
    HEXLORIN_FN0("get_indicator_registry()", registry::py_get_indicator_registry),
    HEXLORIN_FN("get_indicator_by_id(id)", registry::py_get_indicator_by_id),
    HEXLORIN_FN("get_indicators_by_category(category)", registry::py_get_indicators_by_category),
    HEXLORIN_FN0("get_all_indicator_categories()", registry::py_get_all_indicator_categories),
};

constexpr std::size_t kCount = std::size(kRows);

// Signatures parsed at compile time, one per row.
constexpr auto kSignatures = [] {
    std::array<Signature, kCount> s{};
    for (std::size_t i = 0; i < kCount; ++i) s[i] = parse_signature(kRows[i].doc);
    return s;
}();

// The function's name as its own NUL-terminated text.
template <std::size_t I>
struct NameOf {
    static constexpr auto text = [] {
        std::array<char, 96> buf{};
        const std::string_view name = kSignatures[I].name;
        if (name.size() >= buf.size()) throw "function name too long";
        for (std::size_t k = 0; k < name.size(); ++k) buf[k] = name[k];
        return buf;
    }();
};

// Every C++ exception becomes a Python exception here; nothing propagates into the interpreter.
template <class F>
PyObject* guarded(F&& f) {
    try {
        return f();
    } catch (const PyError&) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_SystemError, "error return without exception set");
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& e) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "unexpected internal error");
    }
    return nullptr;
}

template <std::size_t I>
PyObject* entry(PyObject*, PyObject* args, PyObject* kwargs) {
    return guarded([&] {
        Call call{kSignatures[I]};
        bind(call, args, kwargs);
        return kRows[I].body(call);
    });
}

template <std::size_t I>
PyObject* entry_noargs(PyObject*, PyObject*) {
    return guarded([] { return kRows[I].noargs(); });
}

template <std::size_t I>
PyMethodDef method_def() {
    if constexpr (kSignatures[I].count == 0) {  // a function without parameters
        return {NameOf<I>::text.data(), reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(entry_noargs<I>)),
                METH_NOARGS | METH_STATIC, kRows[I].doc};
    } else {
        return {NameOf<I>::text.data(), reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(entry<I>)),
                METH_VARARGS | METH_KEYWORDS | METH_STATIC, kRows[I].doc};
    }
}

template <std::size_t... I>
std::array<PyMethodDef, kCount> make_methods(std::index_sequence<I...>) {
    return {method_def<I>()...};
}

std::array<PyMethodDef, kCount> kMethods = make_methods(std::make_index_sequence<kCount>{});

// Adds one function to the module and appends its name to `__all__`.
int add_function(PyObject* module, PyMethodDef* def) {
    Ref fn(PyCMethod_New(def, nullptr, nullptr, nullptr));
    if (!fn) return -1;
    Ref name(PyObject_GetAttrString(fn.get(), "__name__"));
    if (!name) return -1;
    if (!PyUnicode_Check(name.get())) {
        PyErr_SetString(PyExc_TypeError, "function __name__ must be a str");
        return -1;
    }
    Ref all(PyObject_GetAttrString(module, "__all__"));
    if (!all) {
        if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return -1;
        PyErr_Clear();
        all = Ref(PyList_New(0));
        if (!all || PyObject_SetAttrString(module, "__all__", all.get()) < 0) return -1;
    }
    if (!PyList_Check(all.get())) {
        PyErr_SetString(PyExc_TypeError, "__all__ must be a list");
        return -1;
    }
    if (PyList_Append(all.get(), name.get()) < 0) {
        PyErr_SetString(PyExc_MemoryError, "could not append __name__ to __all__");
        return -1;
    }
    return PyObject_SetAttr(module, name.get(), fn.get());
}

int exec_module(PyObject* module) {
    if (!PyModule_Check(module)) {
        PyErr_Format(PyExc_TypeError, "'%s' object cannot be converted to 'PyModule'", Py_TYPE(module)->tp_name);
        return -1;
    }
    for (PyMethodDef& def : kMethods) {
        if (add_function(module, &def) < 0) {
            PyObject *type, *value, *tb;
            PyErr_Fetch(&type, &value, &tb);
            PyErr_Restore(type, value, tb);
            return -1;
        }
    }
    return 0;
}

PyModuleDef_Slot kSlots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(exec_module)},
    {0, nullptr},
};

PyModuleDef kModule = {
    PyModuleDef_HEAD_INIT, "hexlorin", "", 0, nullptr, kSlots, nullptr, nullptr, nullptr,
};

}  // namespace
}  // namespace hexlorin

extern "C" __attribute__((visibility("default"))) PyObject* PyInit_hexlorin() {
    return PyModuleDef_Init(&hexlorin::kModule);
}
