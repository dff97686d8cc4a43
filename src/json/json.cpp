/*
 * Holds the Json members that are defined out of line: the finite-only double constructor, number
 * conversion, object lookup and the unpacking of packed Numbers.
 */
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

Json Numbers::item(std::size_t i) const {
    // Json(int64_t) stores a non-negative value as u64, so each item equals what an Array would
    // hold.
    if (integers) return Json(static_cast<std::int64_t>(values[i]));
    return Json(values[i]);
}

Array Numbers::items() const {
    Array out;
    out.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) out.push_back(item(i));
    return out;
}

const Json* Json::find(std::string_view key) const {
    if (!is_object()) return nullptr;
    const auto& o = as_object();
    auto it = o.find(key);
    return it == o.end() ? nullptr : &it->second;
}

}  // namespace json
