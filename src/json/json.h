#pragma once
// The module's JSON value: what configurations, record items and result records are
// turned into on their way between Python and the libraries. Values only; no text parser.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace json {

struct Json;
using Array = std::vector<Json>;
// Keys stay in ascending byte order (std::string compares bytes as unsigned char).
using Object = std::map<std::string, Json, std::less<>>;

struct Null {
    bool operator==(const Null&) const = default;
};

struct Json {
    // Integers >= 0 are held unsigned, negative ones signed; a double is always finite.
    using Value = std::variant<Null, bool, std::uint64_t, std::int64_t, double, std::string, Array, Object>;
    Value value;

    Json() : value(Null{}) {}
    Json(Null) : value(Null{}) {}
    Json(bool b) : value(b) {}
    Json(std::uint64_t u) : value(u) {}
    Json(std::int64_t i) {
        if (i >= 0) value = static_cast<std::uint64_t>(i);
        else value = i;
    }
    Json(int i) : Json(static_cast<std::int64_t>(i)) {}
    Json(unsigned u) : value(static_cast<std::uint64_t>(u)) {}
    // A non-finite double becomes null: the model holds finite numbers only.
    Json(double d);
    Json(std::string s) : value(std::move(s)) {}
    Json(const char* s) : value(std::string(s)) {}
    Json(std::string_view s) : value(std::string(s)) {}
    Json(Array a) : value(std::move(a)) {}
    Json(Object o) : value(std::move(o)) {}

    bool is_null() const { return std::holds_alternative<Null>(value); }
    bool is_bool() const { return std::holds_alternative<bool>(value); }
    bool is_u64() const { return std::holds_alternative<std::uint64_t>(value); }
    bool is_i64() const { return std::holds_alternative<std::int64_t>(value); }
    bool is_integer() const { return is_u64() || is_i64(); }
    bool is_double() const { return std::holds_alternative<double>(value); }
    bool is_number() const { return is_integer() || is_double(); }
    bool is_string() const { return std::holds_alternative<std::string>(value); }
    bool is_array() const { return std::holds_alternative<Array>(value); }
    bool is_object() const { return std::holds_alternative<Object>(value); }

    bool as_bool() const { return std::get<bool>(value); }
    std::uint64_t as_u64() const { return std::get<std::uint64_t>(value); }
    std::int64_t as_i64() const { return std::get<std::int64_t>(value); }
    double as_double() const { return std::get<double>(value); }
    // Any number as a double (integers converted).
    double number() const;
    const std::string& as_string() const { return std::get<std::string>(value); }
    const Array& as_array() const { return std::get<Array>(value); }
    Array& as_array() { return std::get<Array>(value); }
    const Object& as_object() const { return std::get<Object>(value); }
    Object& as_object() { return std::get<Object>(value); }

    // Member of an object, or nullptr when absent or when this is no object.
    const Json* find(std::string_view key) const;

    bool operator==(const Json&) const = default;
};

}  // namespace json
