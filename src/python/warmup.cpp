// Warm-up calculators: one table of formulas for the named calculators and one name table for
// the dispatcher, both over the same formula functions.
#include "python/warmup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "python/config.h"
#include "python/convert.h"
#include "python/json_convert.h"

namespace hexlorin::warmup {
namespace {

using Params = std::span<const std::uint64_t>;

// k x first parameter + c.
template <std::uint64_t K, std::uint64_t C>
std::uint64_t scaled(Params p) {
    return K * p[0] + C;
}

// ceiling(factor x (sum of the parameters)), in double precision as the factors 1.5 and 2.5
// require; the sum is at most 2 x 4294967295, so the double holds it exactly.
template <int Tenths>
std::uint64_t ceil_scaled(Params p) {
    std::uint64_t sum = 0;
    for (std::uint64_t v : p) sum += v;
    return static_cast<std::uint64_t>(std::ceil(static_cast<double>(Tenths) / 10.0 * static_cast<double>(sum)));
}

template <std::uint64_t N>
std::uint64_t constant(Params) {
    return N;
}

// Sum of the parameters + c.
template <std::uint64_t C>
std::uint64_t sum_plus(Params p) {
    std::uint64_t sum = C;
    for (std::uint64_t v : p) sum += v;
    return sum;
}

// fast, slow, signal.
std::uint64_t macd(Params p) { return std::max(2 * p[1], p[0] + 2 * p[2]); }
// k, d.
std::uint64_t stochastic(Params p) { return 2 * p[0] + p[1]; }
// short, medium, long.
std::uint64_t ichimoku(Params p) { return 2 * std::max({p[0], p[1], p[2]}); }
// fast, slow.
std::uint64_t chaikin(Params p) { return std::max(p[0] + 2, 2 * p[1]) + 5; }
// roc1..roc4, sma1..sma4, signal.
std::uint64_t kst(Params p) {
    const std::uint64_t roc = std::max({p[0], p[1], p[2], p[3]});
    const std::uint64_t sma = std::max({p[4], p[5], p[6], p[7]});
    return std::max(roc + sma, p[8]);
}

constexpr Formula kPeriod = scaled<1, 0>;
constexpr Formula kTwicePeriod = scaled<2, 0>;
constexpr Formula kThricePeriod = scaled<3, 0>;
constexpr Formula kTwicePeriodPlusOne = scaled<2, 1>;
constexpr Formula kOneAndHalf = ceil_scaled<15>;
constexpr Formula kTwoAndHalf = ceil_scaled<25>;

struct Calculator {
    std::string_view function;
    Formula formula;
};

// The named calculators; their parameters are those of their signatures, in order.
constexpr Calculator kCalculators[] = {
    {"calculate_rsi_warmup", kThricePeriod},
    {"calculate_ema_warmup", kTwicePeriod},
    {"calculate_macd_warmup", macd},
    {"calculate_stochastic_warmup", stochastic},
    {"calculate_williams_rwarmup", kTwicePeriodPlusOne},
    {"calculate_ichimoku_warmup", ichimoku},
    {"calculate_adx_warmup", kThricePeriod},
    {"calculate_supertrend_warmup", kTwoAndHalf},
    {"calculate_chaikin_oscillator_warmup", chaikin},
    {"calculate_vwap_warmup", kOneAndHalf},
    {"calculate_obv_warmup", kOneAndHalf},
    {"calculate_accumulation_distribution_warmup", constant<15>},
    {"calculate_kst_warmup", kst},
    {"calculate_mfi_warmup", kOneAndHalf},
    {"calculate_keltner_channel_warmup", kTwoAndHalf},
    {"calculate_projection_oscillator_warmup", kOneAndHalf},  // over period + smooth
    {"calculate_chandelier_exit_warmup", kTwoAndHalf},
    {"calculate_parabolic_sar_warmup", constant<50>},
    {"calculate_bollinger_bands_warmup", kOneAndHalf},
    {"calculate_atr_warmup", kTwoAndHalf},
    {"calculate_alma_warmup", kPeriod},
    {"calculate_hma_warmup", kPeriod},
    {"calculate_wma_warmup", kPeriod},
    {"calculate_linreg_warmup", kPeriod},
    {"calculate_mad_warmup", kPeriod},
    {"calculate_variance_warmup", kPeriod},
    {"calculate_correlation_warmup", kPeriod},
    {"calculate_percent_rank_warmup", kPeriod},
    {"calculate_break_of_structure_warmup", scaled<2, 5>},
    {"calculate_power_of_three_warmup", sum_plus<5>},
};

inline constexpr std::size_t kMaxParams = 9;

struct Key {
    std::string_view name;  // camelCase parameter key; empty ends the list
    std::uint64_t fallback = 0;
};

struct DispatchRow {
    std::string_view names;  // lower-cased indicator names, separated by single blanks
    Formula formula;
    std::array<Key, kMaxParams> keys;  // the formula's parameters, in order
};

constexpr Key kPeriodKey{"period", 14};

// The dispatcher's own names; a name in none of them takes the "ema" formula.
constexpr DispatchRow kDispatch[] = {
    {"sma alma hma wma linreg stddev variance mad meanabsolutedeviation correlation percentrank",
     kPeriod,
     {kPeriodKey}},
    {"er kama kaufman efficiency", scaled<1, 1>, {kPeriodKey}},
    {"ema", kTwicePeriod, {kPeriodKey}},
    {"williams williamsr williams-r", kTwicePeriodPlusOne, {kPeriodKey}},
    {"rsi adx", kThricePeriod, {kPeriodKey}},
    {"bb bollinger vwap obv mfi", kOneAndHalf, {kPeriodKey}},
    {"atr keltner supertrend chandelier", kTwoAndHalf, {kPeriodKey}},
    {"ad accumulation", constant<15>, {}},
    {"psar parabolic", constant<50>, {}},
    {"macd", macd, {{{"fastPeriod", 12}, {"slowPeriod", 26}, {"signalPeriod", 9}}}},
    {"stochastic", stochastic, {{{"kPeriod", 14}, {"dPeriod", 3}}}},
    {"ichimoku", ichimoku, {{{"short", 9}, {"medium", 26}, {"long", 52}}}},
    {"chaikin", chaikin, {{{"fastPeriod", 3}, {"slowPeriod", 10}}}},
    {"kst",
     kst,
     {{{"roc1", 10},
       {"roc2", 15},
       {"roc3", 20},
       {"roc4", 30},
       {"sma1", 10},
       {"sma2", 10},
       {"sma3", 10},
       {"sma4", 15},
       {"signalPeriod", 9}}}},
    {"projection", kOneAndHalf, {{kPeriodKey, {"smooth", 3}}}},
    {"bos breakofstructure", scaled<2, 5>, {{{"lookaround", 2}}}},
    {"po3 amd powerofthree", sum_plus<5>, {{{"accumulationPeriod", 20}, {"manipulationBars", 5}}}},
};

bool names_contain(std::string_view names, std::string_view name) {
    while (true) {
        const std::size_t blank = names.find(' ');
        if (names.substr(0, blank) == name) return true;
        if (blank == std::string_view::npos) return false;
        names.remove_prefix(blank + 1);
    }
}

// A parameter counts only when present and a non-negative integer (held unsigned).
std::uint64_t read_key(const json::Object* params, const Key& key) {
    if (params == nullptr) return key.fallback;
    const auto it = params->find(key.name);
    if (it == params->end() || !it->second.is_u64()) return key.fallback;
    return it->second.as_u64();
}

}  // namespace

std::uint32_t evaluate(Formula formula, std::span<const std::uint64_t> params) {
    std::array<std::uint64_t, kMaxParams> clamped{};
    if (params.size() > clamped.size()) return static_cast<std::uint32_t>(kMaxCount);  // no formula has more
    for (std::size_t i = 0; i < params.size(); ++i) clamped[i] = std::min(params[i], kMaxCount);
    return static_cast<std::uint32_t>(std::min(formula(std::span(clamped.data(), params.size())), kMaxCount));
}

Formula calculator_formula(std::string_view function_name) {
    for (const Calculator& row : kCalculators)
        if (row.function == function_name) return row.formula;
    return nullptr;
}

std::uint32_t indicator_warmup(std::string_view lowered_name, const json::Object* params) {
    // "period" is read for every name, also where the formula does not use it.
    const std::uint64_t period = read_key(params, kPeriodKey);
    for (const DispatchRow& row : kDispatch) {
        if (!names_contain(row.names, lowered_name)) continue;
        std::array<std::uint64_t, kMaxParams> values{};
        std::size_t n = 0;
        for (; n < row.keys.size() && !row.keys[n].name.empty(); ++n)
            values[n] = row.keys[n].name == kPeriodKey.name ? period : read_key(params, row.keys[n]);
        return evaluate(row.formula, std::span(values.data(), n));
    }
    const std::uint64_t fallback[] = {period};
    return evaluate(kTwicePeriod, fallback);
}

}  // namespace hexlorin::warmup

// The Python functions.

namespace hexlorin::warmup {
namespace {

PyObject* count_out(std::uint32_t count) { return Ref::check(PyLong_FromUnsignedLong(count)).release(); }

PyObject* named(std::string_view function_name, std::span<const std::uint64_t> params) {
    const Formula formula = calculator_formula(function_name);
    if (formula == nullptr) throw std::logic_error("no warm-up formula for " + std::string(function_name));
    return count_out(evaluate(formula, params));
}

}  // namespace

PyObject* py_calculator(Call& c) {
    std::array<std::uint64_t, kMaxParams> params{};
    const std::size_t n = c.sig.count;
    if (n > params.size()) throw std::logic_error("too many warm-up parameters");
    for (std::size_t i = 0; i < n; ++i) params[i] = with_note(c, i, [&] { return u32_from_object(c.arg(i)); });
    return named(c.fn_name(), std::span(params.data(), n));
}

PyObject* py_calculate_accumulation_distribution_warmup() {
    return named("calculate_accumulation_distribution_warmup", {});
}

PyObject* py_calculate_parabolic_sar_warmup() { return named("calculate_parabolic_sar_warmup", {}); }

PyObject* py_calculate_indicator_warmup(Call& c) {
    // The name is matched after full Unicode lower-casing, by the interpreter's str.lower.
    std::string name = to_text(c, 0);
    Ref lowered = Ref::check(PyObject_CallMethod(reinterpret_cast<PyObject*>(&PyUnicode_Type), "lower", "O", c.arg(0)));
    Py_ssize_t n = 0;
    const char* text = PyUnicode_AsUTF8AndSize(lowered.get(), &n);
    if (text == nullptr) throw_py();
    name.assign(text, static_cast<std::size_t>(n));

    std::optional<json::Json> params = to_config(c, 1).json();
    if (params) params = normalize_config(std::move(*params));
    // Parameters are read only from an object; any other value selects every default.
    const json::Object* object = params && params->is_object() ? &params->as_object() : nullptr;
    json::Object result;
    result.emplace("warmup_period", json::Json(indicator_warmup(name, object)));
    return json_to_py(json::Json(std::move(result)));
}

}  // namespace hexlorin::warmup
