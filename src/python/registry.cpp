// run_strategy, the registry query functions and the metadata and defaults lookups. Every
// result is built as a JSON value and handed over by json_to_py.
#include "python/registry.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "factors/registry.h"
#include "indicators/registry.h"
#include "json/json.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/json_convert.h"
#include "strategies/fundamentals/frame.h"
#include "strategies/registry.h"

namespace hexlorin::registry {
namespace {

namespace strategies = strategies_core::registry;
using strategies_core::types::results::StrategyDefinition;
using strategies_core::types::results::StrategyRegistry;

// ---- fundamental, multi-factor and alternative-data strategies ----

// The screens' builders by the Python function's name (one row per name; a builder may serve
// several names). Looked up exactly, case-sensitively.
using Builder = json::Json (*strategies_core::fundamentals::ScreenRow::*)();

// Reads parameter 0 as text and returns the JSON built by the first screen row whose name matches
// it exactly. `builder` points at one of the row's function-pointer fields, so this one walk
// serves both the metadata and the defaults lookups.
PyObject* look_up(Call& c, Builder builder) {
    const std::string name = to_text(c, 0);
    for (const auto& row : strategies_core::fundamentals::screen_rows())
        if (row.name == name) return json_to_py((row.*builder)());
    // Reached only when no row matches; err ends the call, which is why no return follows.
    err("Unknown strategy: " + name);
}

// ---- run_strategy ----

// The items of a JSON array as a series (packed numbers are moved out, not copied); nullopt
// when one is not a number.
std::optional<json::Doubles> numbers(json::Json& value) {
    // A packed numeric array is moved out whole, which is why `value` is taken by non-const
    // reference.
    if (value.is_numbers()) return std::move(value.as_numbers().values);
    // Otherwise the value is walked as an array, and any item that is not a number ends the read.
    // For example, [1, 2.5, "x"] gives nullopt at the third item.
    std::vector<double> out;
    out.reserve(value.as_array().size());
    for (const json::Json& v : value.as_array()) {
        if (!v.is_number()) return std::nullopt;
        out.push_back(v.number());
    }
    return out;
}

// The input dict, read into the record every runner takes. A missing key or null leaves an
// optional series absent; a present empty array is a present empty series.
strategies::StrategyInput strategy_input_from_json(json::Json input) {
    // The input is taken by value so that numbers() can move its packed arrays into the result.
    if (!input.is_object()) err("input must be a dict");
    json::Object& object = input.as_object();
    auto find = [&](std::string_view key) -> json::Json* {
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &it->second;
    };
    strategies::StrategyInput in;
    json::Json* closes = find("closes");
    // A missing closes key or a non-array both give this message; an array holding a non-number
    // gives the one below.
    if (closes == nullptr || !closes->is_array()) err("input.closes is required");
    auto series = numbers(*closes);
    if (!series) err("closes must be an array of numbers");
    in.closes = std::move(*series);
    // Pairs each optional key with its field, so one loop reads all five the same way.
    const std::pair<std::string_view, std::optional<json::Doubles>*> optional_series[] = {
        {"opens", &in.opens},
        {"highs", &in.highs},
        {"lows", &in.lows},
        {"volumes", &in.volumes},
        {"timestamps", &in.timestamps}};
    for (const auto& [key, field] : optional_series) {
        json::Json* value = find(key);
        if (value == nullptr || value->is_null()) continue;
        // A value that is neither null nor an array leaves the field nullopt, so the next line
        // refuses it. For example, "opens": 3 gives "opens must be an array of numbers".
        if (value->is_array()) *field = numbers(*value);
        if (!*field) err(std::string(key) + " must be an array of numbers");
    }
    return in;
}

// ---- registry view ----

StrategyRegistry strategy_view() {
    // A failing registry build raises RuntimeError carrying its own message.
    auto view = strategies::get_strategy_registry();
    if (!view) raise(PyExc_RuntimeError, view.error());
    return std::move(*view);
}

// Ascending byte order, without repeats.
PyObject* sorted_unique(std::vector<std::string_view> texts) {
    // Sorting puts equal texts next to each other, so unique can drop the repeats. For example,
    // ["b", "a", "b"] becomes ["a", "b"]. The views point into strings the caller owns, which must
    // outlive this call.
    std::stable_sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    json::Array out(texts.begin(), texts.end());
    return json_to_py(json::Json(std::move(out)));
}

// ---- factor and indicator families ----

json::Object entry_base(std::string_view id, std::string_view name, std::string_view category,
                        std::string_view description) {
    // Holds the four fields shared by factor and indicator entries.
    json::Object o;
    o.emplace("id", json::Json(id));
    o.emplace("name", json::Json(name));
    o.emplace("category", json::Json(category));
    o.emplace("description", json::Json(description));
    return o;
}

json::Json entry(const indicators_core::registry::IndicatorDescriptor& d) {
    return entry_base(d.id, d.name, d.category, d.description);
}

// Factor entries add needs_prices to the shared fields.
json::Json entry(const factors_core::registry::FactorDescriptor& d) {
    json::Object o = entry_base(d.id, d.name, d.category, d.description);
    o.emplace("needs_prices", json::Json(d.needs_prices));
    return o;
}

// Builds {wrapper: {id: entry}}. With insert_or_assign, a later descriptor with a repeated id
// replaces the earlier one.
template <class D>
PyObject* registry_of(const std::vector<const D*>& walk, std::string_view wrapper) {
    json::Object all;
    for (const D* d : walk) all.insert_or_assign(std::string(d->id), entry(*d));
    json::Object out;
    out.emplace(std::string(wrapper), std::move(all));
    return json_to_py(json::Json(std::move(out)));
}

// Returns the entry of the first descriptor with this exact id, or None when there is none.
template <class D>
PyObject* by_id(Call& c, const std::vector<const D*>& walk) {
    const std::string id = to_text(c, 0);
    for (const D* d : walk)
        if (d->id == id) return json_to_py(entry(*d));
    Py_RETURN_NONE;
}

// Returns every entry in the exact category, in walk order; an unknown category gives an empty
// list.
template <class D>
PyObject* by_category(Call& c, const std::vector<const D*>& walk) {
    const std::string category = to_text(c, 0);
    json::Array out;
    for (const D* d : walk)
        if (d->category == category) out.push_back(entry(*d));
    return json_to_py(json::Json(std::move(out)));
}

template <class D>
PyObject* categories(const std::vector<const D*>& walk) {
    std::vector<std::string_view> texts;
    texts.reserve(walk.size());
    for (const D* d : walk) texts.push_back(d->category);
    return sorted_unique(std::move(texts));
}

}  // namespace

PyObject* py_strategy_metadata(Call& c) { return look_up(c, &strategies_core::fundamentals::ScreenRow::metadata); }
PyObject* py_strategy_defaults(Call& c) { return look_up(c, &strategies_core::fundamentals::ScreenRow::defaults); }

// Arguments are read as id (parameter 0), then config (parameter 2), then input (parameter 1). A
// bad config therefore fails before a bad input.
PyObject* py_run_strategy(Call& c) {
    const std::string id = to_text(c, 0);
    std::optional<json::Json> config = to_config(c, 2).json();
    // The input is converted after the declared arguments, so its failures carry no note.
    // The input's arrays are read in place where nothing can change them before the run ends.
    const strategies::StrategyInput input =
        strategy_input_from_json(any_to_json(c.arg(1), ArrayMemory::borrow_when_safe));
    // Normalised only when one was given; a missing config reaches the runner as nullopt.
    if (config) config = normalize_config(std::move(*config));
    const strategies::StrategyRunner run = strategies::find_strategy_runner(id);
    // Checked after the input is read, so a malformed input is reported before an unknown id.
    if (run == nullptr) err("Unknown strategy: " + id);
    return i8_out(result_or_err(run(input, std::move(config))));
}

PyObject* py_get_strategy_registry() {
    json::Object all;
    for (const auto& [key, definition] : strategy_view().strategies) all.insert_or_assign(key, to_json(definition));
    json::Object out;
    out.emplace("strategies", std::move(all));
    return json_to_py(json::Json(std::move(out)));
}

// An unknown id gives None rather than an error.
PyObject* py_get_strategy_by_id(Call& c) {
    const std::string id = to_text(c, 0);
    const StrategyRegistry view = strategy_view();
    const auto it = view.strategies.find(id);
    if (it == view.strategies.end()) Py_RETURN_NONE;
    return json_to_py(to_json(it->second));
}

PyObject* py_get_strategies_by_category(Call& c) {
    const std::string category = to_text(c, 0);
    json::Array out;
    for (const auto& [key, definition] : strategy_view().strategies)
        if (definition.category == category) out.push_back(to_json(definition));
    return json_to_py(json::Json(std::move(out)));
}

PyObject* py_get_all_categories() {
    // Kept in a local so that the category views collected below stay valid until sorted_unique
    // has copied them.
    const StrategyRegistry view = strategy_view();
    std::vector<std::string_view> texts;
    texts.reserve(view.strategies.size());
    for (const auto& [key, definition] : view.strategies) texts.push_back(definition.category);
    return sorted_unique(std::move(texts));
}

// Maps each descriptor's id to the JSON its defaults() returns; a repeated id keeps the last one.
PyObject* py_get_strategy_defaults() {
    json::Object all;
    for (const strategies::StrategyDescriptor* d : strategies::get_strategy_descriptors())
        all.insert_or_assign(std::string(d->id), d->defaults());
    return json_to_py(json::Json(std::move(all)));
}

// Factor queries share the generic helpers, with "factors" as the wrapper key.
PyObject* py_get_factor_registry() { return registry_of(factors_core::registry::get_factor_descriptors(), "factors"); }
PyObject* py_get_factor_by_id(Call& c) { return by_id(c, factors_core::registry::get_factor_descriptors()); }
PyObject* py_get_factors_by_category(Call& c) {
    return by_category(c, factors_core::registry::get_factor_descriptors());
}
PyObject* py_get_all_factor_categories() { return categories(factors_core::registry::get_factor_descriptors()); }

// Indicator entries carry only the four shared fields, under the wrapper key "indicators".
PyObject* py_get_indicator_registry() {
    return registry_of(indicators_core::registry::get_indicator_descriptors(), "indicators");
}
PyObject* py_get_indicator_by_id(Call& c) { return by_id(c, indicators_core::registry::get_indicator_descriptors()); }
PyObject* py_get_indicators_by_category(Call& c) {
    return by_category(c, indicators_core::registry::get_indicator_descriptors());
}
PyObject* py_get_all_indicator_categories() {
    return categories(indicators_core::registry::get_indicator_descriptors());
}

}  // namespace hexlorin::registry
