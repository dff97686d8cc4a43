/*
 * Builds the JSON metadata and defaults records that the screens publish, assembling each object
 * key by key. The short metadata overload supplies the daily and weekly timeframes, and the bounds
 * overload first builds the plain defaults record and then replaces its empty bounds array.
 */
#include "strategies/fundamentals/frame.h"

#include <string>

namespace strategies_core::fundamentals {

json::Json metadata_record(std::string_view id, std::string_view name, std::string_view description) {
    return metadata_record(id, name, description, "1d", "1w");
}

json::Json metadata_record(std::string_view id, std::string_view name, std::string_view description,
                           std::string_view timeframe1, std::string_view timeframe2) {
    json::Object o;
    o.emplace("category", json::Json("fundamental"));
    o.emplace("default_timeframes", json::Json(json::Array{json::Json(timeframe1), json::Json(timeframe2)}));
    o.emplace("description", json::Json(description));
    o.emplace("id", json::Json(id));
    o.emplace("name", json::Json(name));
    return json::Json(std::move(o));
}

json::Json defaults_record(Params params) {
    json::Object p;
    // With insert_or_assign, a repeated key in params is overwritten by its later value rather
    // than dropped.
    for (const auto& [key, value] : params) p.insert_or_assign(std::string(key), value);
    json::Object o;
    // The key is present even without bounds, as an empty array.
    o.emplace("optimization_bounds", json::Json(json::Array{}));
    o.emplace("params", json::Json(std::move(p)));
    return json::Json(std::move(o));
}

json::Json defaults_record(Params params, std::initializer_list<Bound> bounds) {
    json::Json record = defaults_record(params);
    json::Array list;
    for (const Bound& b : bounds) {
        json::Object o;
        o.emplace("max", b.max);
        o.emplace("min", b.min);
        o.emplace("param_name", json::Json(b.param));
        o.emplace("step", b.step);
        list.emplace_back(std::move(o));
    }
    // The record built above holds an object, so std::get finds one, and operator[] replaces the
    // empty bounds array.
    std::get<json::Object>(record.value)["optimization_bounds"] = json::Json(std::move(list));
    return record;
}

}  // namespace strategies_core::fundamentals
