#include "strategies/fundamentals/frame.h"

#include <string>

namespace strategies_core::fundamentals {

json::Json metadata_record(std::string_view id, std::string_view name, std::string_view description) {
    json::Object o;
    o.emplace("category", json::Json("fundamental"));
    o.emplace("default_timeframes", json::Json(json::Array{json::Json("1d"), json::Json("1w")}));
    o.emplace("description", json::Json(description));
    o.emplace("id", json::Json(id));
    o.emplace("name", json::Json(name));
    return json::Json(std::move(o));
}

json::Json defaults_record(Params params) {
    json::Object p;
    for (const auto& [key, value] : params) p.insert_or_assign(std::string(key), value);
    json::Object o;
    o.emplace("optimization_bounds", json::Json(json::Array{}));
    o.emplace("params", json::Json(std::move(p)));
    return json::Json(std::move(o));
}

}  // namespace strategies_core::fundamentals
