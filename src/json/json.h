#pragma once
// The module's JSON value: what configurations, record items and result records are
// turned into on their way between Python and the libraries. Values only; no text parser.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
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

// A run of doubles, owned or read in place: the value's own vector, or memory that `keeper`
// keeps alive (a caller's array read without copying it). Copies share borrowed memory; the
// non-const accessors first take a copy of borrowed memory, so nothing writes to it.
class Doubles {
public:
    Doubles() = default;
    Doubles(std::vector<double> owned) : owned_(std::move(owned)) {}
    Doubles(std::initializer_list<double> values) : owned_(values) {}
    Doubles(std::span<const double> borrowed, std::shared_ptr<const void> keeper)
        : borrowed_(borrowed), keeper_(std::move(keeper)) {}

    std::span<const double> view() const { return keeper_ ? borrowed_ : std::span<const double>(owned_); }
    operator std::span<const double>() const { return view(); }
    std::size_t size() const { return view().size(); }
    bool empty() const { return view().empty(); }
    const double* data() const { return view().data(); }
    double operator[](std::size_t i) const { return view()[i]; }
    const double* begin() const { return data(); }
    const double* end() const { return data() + size(); }
    bool borrowed() const { return keeper_ != nullptr; }

    double* data() { return own().data(); }
    double& operator[](std::size_t i) { return own()[i]; }
    double* begin() { return data(); }
    double* end() { return data() + size(); }
    void assign(std::size_t n, double value) {
        keeper_.reset();
        owned_.assign(n, value);
    }
    bool operator==(const Doubles& other) const {
        const auto a = view(), b = other.view();
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::vector<double>& own() {
        if (keeper_) {
            owned_.assign(borrowed_.begin(), borrowed_.end());
            keeper_.reset();
        }
        return owned_;
    }

    std::vector<double> owned_;
    std::span<const double> borrowed_;
    std::shared_ptr<const void> keeper_;
};

// An array of numbers held packed: the value of an Array whose items are all finite doubles
// (`integers` false) or all integers of magnitude at most 2^53 (`integers` true, each held as
// its exact double), without a Json per item. Converting a numeric NumPy array or a list of
// plain numbers gives one; it is an array in every respect (is_array), and code that walks
// items reads it through `item` or `items`.
struct Numbers {
    Doubles values;
    bool integers = false;

    // Item i as an Array would hold it.
    Json item(std::size_t i) const;
    // The Array it stands for (one Json per item: for small arrays and generic readers).
    Array items() const;
    bool operator==(const Numbers&) const = default;
};

struct Json {
    // Integers >= 0 are held unsigned, negative ones signed; a double is always finite.
    using Value = std::variant<Null, bool, std::uint64_t, std::int64_t, double, std::string, Array, Object, Numbers>;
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
    Json(Numbers n) : value(std::move(n)) {}

    bool is_null() const { return std::holds_alternative<Null>(value); }
    bool is_bool() const { return std::holds_alternative<bool>(value); }
    bool is_u64() const { return std::holds_alternative<std::uint64_t>(value); }
    bool is_i64() const { return std::holds_alternative<std::int64_t>(value); }
    bool is_integer() const { return is_u64() || is_i64(); }
    bool is_double() const { return std::holds_alternative<double>(value); }
    bool is_number() const { return is_integer() || is_double(); }
    bool is_string() const { return std::holds_alternative<std::string>(value); }
    // An array, held as an Array or packed as Numbers: as_array() is the Array form only, so
    // code that reads items checks is_numbers() first.
    bool is_array() const { return std::holds_alternative<Array>(value) || is_numbers(); }
    bool is_numbers() const { return std::holds_alternative<Numbers>(value); }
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
    const Numbers& as_numbers() const { return std::get<Numbers>(value); }
    Numbers& as_numbers() { return std::get<Numbers>(value); }

    // Member of an object, or nullptr when absent or when this is no object.
    const Json* find(std::string_view key) const;

    bool operator==(const Json&) const = default;
};

}  // namespace json
