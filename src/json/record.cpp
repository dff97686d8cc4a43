/*
 * Reads and writes each field kind that record.h's table engine dispatches to, and words the
 * reader messages. Optional kinds go through read_optional, which maps null to absent and
 * otherwise calls the kind's read_present. Lists go through read_array, which also accepts packed
 * Numbers. Writers turn each kind into the Json value it is read from.
 */
#include "json/record.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "json/describe.h"

namespace json::detail {

namespace {

// Readers of one present, non-null value; each returns the failure message of its kind.
Status read_present(const Json& v, std::uint32_t& out) {
    // Negative integers are held as i64, so they fail here and get the "invalid value" wording, as
    // oversized ones do: -5 gives "invalid value: integer `-5`, expected u32". Non-integers such
    // as 14.0 get "invalid type".
    if (v.is_u64() && v.as_u64() <= std::numeric_limits<std::uint32_t>::max()) {
        out = static_cast<std::uint32_t>(v.as_u64());
        return {};
    }
    if (v.is_integer()) return std::unexpected("invalid value: " + describe(v) + ", expected u32");
    return std::unexpected(invalid_type(v, "u32"));
}

Status read_present(const Json& v, std::int32_t& out) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // Json holds only negatives as i64, so the u64 branch needs just the upper bound and the i64
    // branch just the lower.
    if (v.is_u64() && v.as_u64() <= static_cast<std::uint64_t>(hi)) {
        out = static_cast<std::int32_t>(v.as_u64());
        return {};
    }
    if (v.is_i64() && v.as_i64() >= lo) {
        out = static_cast<std::int32_t>(v.as_i64());
        return {};
    }
    if (v.is_integer()) return std::unexpected("invalid value: " + describe(v) + ", expected i32");
    return std::unexpected(invalid_type(v, "i32"));
}

Status read_present(const Json& v, double& out) {
    // Integers of either sign are accepted too, converted to double by number().
    if (!v.is_number()) return std::unexpected(invalid_type(v, "f64"));
    out = v.number();
    return {};
}

Status read_present(const Json& v, std::string& out) {
    if (!v.is_string()) return std::unexpected(invalid_type(v, "a string"));
    out = v.as_string();
    return {};
}

Status read_present(const Json& v, bool& out) {
    if (!v.is_bool()) return std::unexpected(invalid_type(v, "a boolean"));
    out = v.as_bool();
    return {};
}

// An array whose items are each read by read_item; the first failing item decides.
template <class T, class ReadItem>
Status read_array(const Json& v, std::vector<T>& out, ReadItem read_item) {
    if (!v.is_array()) return std::unexpected(invalid_type(v, "a sequence"));
    if (v.is_numbers()) {
        const Numbers& numbers = v.as_numbers();
        // Every item is a finite number, which a number item's reader takes as its double.
        if constexpr (std::is_same_v<T, double>) {
            // The packed doubles are copied whole, with no per-item reads.
            out.assign(numbers.values.begin(), numbers.values.end());
            return {};
        }
        // For other item kinds each packed value is read as the Json an Array would hold. A string
        // list therefore fails on its first item with an invalid type message.
        out.clear();
        out.reserve(numbers.values.size());
        for (std::size_t i = 0; i < numbers.values.size(); ++i) {
            T x{};
            if (auto s = read_item(numbers.item(i), x); !s) return s;
            out.push_back(std::move(x));
        }
        return {};
    }
    const Array& items = v.as_array();
    // out is cleared first; when an item fails it keeps the items read before that one.
    out.clear();
    out.reserve(items.size());
    for (const Json& item : items) {
        T x{};
        if (auto s = read_item(item, x); !s) return s;
        out.push_back(std::move(x));
    }
    return {};
}

// A list field: every item read by the item kind's own rule (null refused).
template <class T>
Status read_present(const Json& v, std::vector<T>& out) {
    return read_array(v, out, [](const Json& item, T& x) { return read_present(item, x); });
}

template <class T>
Status read_optional(const Json& v, std::optional<T>& out) {
    // An explicit null yields absent, the same as a missing key.
    if (v.is_null()) {
        out.reset();
        return {};
    }
    T x{};
    // On failure out is left as it was.
    if (auto s = read_present(v, x); !s) return s;
    out = std::move(x);
    return {};
}

}  // namespace

Status read_value(const Json& v, std::optional<std::uint32_t>& out) { return read_optional(v, out); }
Status read_value(const Json& v, std::optional<std::int32_t>& out) { return read_optional(v, out); }
Status read_value(const Json& v, std::optional<double>& out) { return read_optional(v, out); }
Status read_value(const Json& v, std::optional<std::string>& out) { return read_optional(v, out); }
Status read_value(const Json& v, std::optional<bool>& out) { return read_optional(v, out); }
Status read_value(const Json& v, std::optional<std::vector<double>>& out) { return read_optional(v, out); }
Status read_value(const Json& v, std::optional<std::vector<std::string>>& out) { return read_optional(v, out); }
Status read_value(const Json& v, double& out) { return read_present(v, out); }
Status read_value(const Json& v, std::string& out) { return read_present(v, out); }
Status read_value(const Json& v, std::vector<std::int32_t>& out) { return read_present(v, out); }

// A result series: a null item stands for a non-finite value that the writer turned into
// null, so it reads back as NaN.
Status read_value(const Json& v, std::vector<double>& out) {
    // Only this series reader turns a null item into NaN; the other list readers refuse null
    // items. Packed Numbers never reach the lambda, since their values are copied directly.
    return read_array(v, out, [](const Json& item, double& x) -> Status {
        if (!item.is_null()) return read_present(item, x);
        x = std::numeric_limits<double>::quiet_NaN();
        return {};
    });
}

// Widens to the 64-bit types Json holds; Json(int64_t) then stores a non-negative i32 as u64.
Json write_value(std::uint32_t v) { return Json(static_cast<std::uint64_t>(v)); }
Json write_value(std::int32_t v) { return Json(static_cast<std::int64_t>(v)); }
// A non-finite value becomes null, which the series reader reads back as NaN.
Json write_value(double v) { return Json(v); }
Json write_value(const std::string& v) { return Json(v); }
Json write_value(bool v) { return Json(v); }

namespace {
template <class T>
Json write_array(const std::vector<T>& v) {
    Array out;
    out.reserve(v.size());
    for (const T& x : v) out.push_back(write_value(x));
    return Json(std::move(out));
}
}  // namespace

Json write_value(const std::vector<double>& v) { return write_array(v); }
Json write_value(const std::vector<std::string>& v) { return write_array(v); }
Json write_value(const std::vector<std::int32_t>& v) { return write_array(v); }

// With one key the message reads expected `a`; with two, expected `a` or `b`; with three or more,
// expected one of `a`, `b`, `c`; with none, there are no fields.
std::string unknown_field(std::string_view key, std::span<const std::string_view> keys) {
    std::string out = "unknown field `";
    out.append(key);
    out += "`, ";
    if (keys.empty()) return out + "there are no fields";
    out += "expected ";
    if (keys.size() >= 3) out += "one of ";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) out += keys.size() == 2 ? " or " : ", ";
        out += '`';
        out.append(keys[i]);
        out += '`';
    }
    return out;
}

std::string missing_field(std::string_view key) { return "missing field `" + std::string(key) + "`"; }

// Example: 2 items for a 3-field ALMAConfig give "invalid length 2, expected struct ALMAConfig
// with 3 elements".
std::string too_short(std::size_t n, std::string_view record, std::size_t fields) {
    return "invalid length " + std::to_string(n) + ", expected struct " + std::string(record) + " with " +
           std::to_string(fields) + (fields == 1 ? " element" : " elements");
}

std::string too_long(std::size_t n) {
    return "invalid length " + std::to_string(n) + ", expected fewer elements in array";
}

// Example: 14.0 for a u32 gives "invalid type: floating point `14.0`, expected u32".
std::string invalid_type(const Json& found, std::string_view expected) {
    return "invalid type: " + describe(found) + ", expected " + std::string(expected);
}

}  // namespace json::detail
