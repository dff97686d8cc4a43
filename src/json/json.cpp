#include "json/json.h"

#include <cmath>

namespace json {

Json::Json(double d) {
    if (std::isfinite(d)) value = d;
    else value = Null{};
}

double Json::number() const {
    if (is_double()) return as_double();
    if (is_u64()) return static_cast<double>(as_u64());
    return static_cast<double>(as_i64());
}

const Json* Json::find(std::string_view key) const {
    if (!is_object()) return nullptr;
    const auto& o = as_object();
    auto it = o.find(key);
    return it == o.end() ? nullptr : &it->second;
}

}  // namespace json
