#pragma once
// Records read from and written to JSON values through one static field table.
//
// A record is a plain struct. Its JSON shape is one table returned by a static member
// function `json_table()`: the record's name and its fields in declared order, each a
// (key, member pointer) pair. Declared order is the positional order and the order in
// which keys are listed in messages.
//
//     struct ALMAConfig {
//         std::optional<std::uint32_t> period;
//         std::optional<double> offset;
//         std::optional<double> sigma;
//         static constexpr auto json_table() {
//             return json::table<ALMAConfig>("ALMAConfig", {{"period", &ALMAConfig::period},
//                                                           {"offset", &ALMAConfig::offset},
//                                                           {"sigma", &ALMAConfig::sigma}});
//         }
//     };
//     struct BuyAndHoldConfig {  // a record without fields
//         static constexpr auto json_table() { return json::table<BuyAndHoldConfig>("BuyAndHoldConfig"); }
//     };
//
// Reading (the message is the bare reader text; callers add their own prefix):
//
//     std::expected<ALMAConfig, std::string> cfg = json::read_config<ALMAConfig>(value);
//     if (!cfg) return "invalid config: " + cfg.error();     // Python functions
//     // strategy runners: "Invalid config for " + std::string(json::record_name<ALMAConfig>()) + ": " + ...
//     auto points = json::read_records<FactorPoint>(items);  // record lists: unknown keys skipped
//
// Writing (a strategy's "params" defaults, result records): an object keyed by field,
// integers as JSON integers, floats as JSON floats, absent and non-finite values as null:
//
//     json::Json params = json::write_record(ALMAConfig{.period = 9, .offset = 0.85, .sigma = 6.0});
//
// Field kinds, by member type. Optional kinds (configuration fields, optional record
// figures): null or a missing key leaves them absent.
//   std::optional<std::uint32_t>             integer 0..4294967295            "u32"
//   std::optional<std::int32_t>              integer -2147483648..2147483647  "i32"
//   std::optional<double>                    any number                       "f64"
//   std::optional<std::string>               string                           "a string"
//   std::optional<bool>                      boolean                          "a boolean"
//   std::optional<std::vector<double>>       array of numbers                 "a sequence" / "f64"
//   std::optional<std::vector<std::string>>  array of strings                 "a sequence" / "a string"
// Required kinds (record fields): a missing key is "missing field `k`", null a type error.
//   double                                   any number                       "f64"
//   std::string                              string                           "a string"
//   std::vector<double>                      a result series: array of numbers, null items read as NaN
//   std::vector<std::int32_t>                a result series of i32; written as integers
//   json::nested<&R::member>()               another record with its own table
#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "json/json.h"

namespace json {

template <class R>
struct Field;

namespace detail {

using Status = std::expected<void, std::string>;

// Reading one present (possibly null) value into a member of the given kind.
Status read_value(const Json& v, std::optional<std::uint32_t>& out);
Status read_value(const Json& v, std::optional<std::int32_t>& out);
Status read_value(const Json& v, std::optional<double>& out);
Status read_value(const Json& v, std::optional<std::string>& out);
Status read_value(const Json& v, std::optional<bool>& out);
Status read_value(const Json& v, std::optional<std::vector<double>>& out);
Status read_value(const Json& v, std::optional<std::vector<std::string>>& out);
Status read_value(const Json& v, double& out);
Status read_value(const Json& v, std::string& out);
Status read_value(const Json& v, std::vector<double>& out);
Status read_value(const Json& v, std::vector<std::int32_t>& out);

Json write_value(std::uint32_t v);
Json write_value(std::int32_t v);
Json write_value(double v);
Json write_value(const std::string& v);
Json write_value(bool v);
Json write_value(const std::vector<double>& v);
Json write_value(const std::vector<std::string>& v);
Json write_value(const std::vector<std::int32_t>& v);
template <class T>
Json write_value(const std::optional<T>& v) {
    return v ? write_value(*v) : Json();
}

// Reader messages.
std::string unknown_field(std::string_view key, std::span<const std::string_view> keys);
std::string missing_field(std::string_view key);
std::string too_short(std::size_t n, std::string_view record, std::size_t fields);
std::string too_long(std::size_t n);
std::string invalid_type(const Json& found, std::string_view expected);

template <class R>
Status read_field(R& r, const Field<R>& f, const Json& v, bool refuse_unknown);
template <class R>
std::expected<R, std::string> read_struct(const Json& v, bool refuse_unknown);
template <class R>
Json write_struct(const R& r);

template <class M>
struct member_traits;
template <class T, class C>
struct member_traits<T C::*> {
    using type = T;
    using record = C;
};

}  // namespace detail

// A field that holds another record (read and written by that record's own table).
template <class R>
struct Nested {
    detail::Status (*read)(R& r, const Json& v, bool refuse_unknown);
    Json (*write)(const R& r);
};

template <auto M>
constexpr auto nested() {
    using R = typename detail::member_traits<decltype(M)>::record;
    using T = typename detail::member_traits<decltype(M)>::type;
    return Nested<R>{[](R& r, const Json& v, bool refuse_unknown) -> detail::Status {
                         auto inner = detail::read_struct<T>(v, refuse_unknown);
                         if (!inner) return std::unexpected(std::move(inner.error()));
                         r.*M = std::move(*inner);
                         return {};
                     },
                     [](const R& r) { return detail::write_struct(r.*M); }};
}

template <class R>
using Member =
    std::variant<std::optional<std::uint32_t> R::*, std::optional<std::int32_t> R::*, std::optional<double> R::*,
                 std::optional<std::string> R::*, std::optional<bool> R::*, std::optional<std::vector<double>> R::*,
                 std::optional<std::vector<std::string>> R::*, double R::*, std::string R::*, std::vector<double> R::*,
                 std::vector<std::int32_t> R::*, Nested<R>>;

// The kinds in the order of Member's alternatives (for schema writers and the like).
enum class Kind { U32, I32, F64, Text, Flag, F64List, TextList, Number, String, Series, I32Series, Record };

template <class R>
struct Field {
    std::string_view key;
    Member<R> member;

    constexpr Kind kind() const { return static_cast<Kind>(member.index()); }
    constexpr bool required() const { return kind() >= Kind::Number; }
};

template <class R, std::size_t N>
struct Table {
    std::string_view name;
    std::array<Field<R>, N> fields;
};

template <class R, std::size_t N>
constexpr Table<R, N> table(std::string_view name, const Field<R> (&fields)[N]) {
    return {name, std::to_array(fields)};
}
template <class R>
constexpr Table<R, 0> table(std::string_view name) {
    return {name, {}};
}

// Where the engine finds a record's table: the record's own `json_table()`, or, for a
// struct that cannot carry one, a specialisation declared beside the code that reads it:
//     template <> struct json::TableOf<lib::Bar> {
//         static constexpr auto get() { return json::table<lib::Bar>("Bar", {{"open", &lib::Bar::open}}); }
//     };
template <class R>
struct TableOf {
    static constexpr auto get() { return R::json_table(); }
};

template <class R>
constexpr std::string_view record_name() {
    return TableOf<R>::get().name;
}

// Configuration rules: a key that names no field is an error.
template <class R>
std::expected<R, std::string> read_config(const Json& v) {
    return detail::read_struct<R>(v, true);
}

// A configuration read entry by entry, for a reader that holds (key, value) pairs rather than
// one object; keys come normalised. When every `read` succeeds and `finish` gives a record,
// read_config of the same pairs as one object gives that very record; in every other case
// read_config decides (and words the failure), so the messages have one source.
template <class R>
class ConfigEntries {
public:
    // False when the key names no field or one already read, or when the field refuses the value.
    bool read(std::string_view key, const Json& value) {
        for (std::size_t i = 0; i < kTable.fields.size(); ++i) {
            if (kTable.fields[i].key != key) continue;
            if (seen_[i]) return false;
            seen_[i] = true;
            return detail::read_field(record_, kTable.fields[i], value, true).has_value();
        }
        return false;
    }

    // The record; nullopt when a required field was not read.
    std::optional<R> finish() && {
        for (std::size_t i = 0; i < kTable.fields.size(); ++i)
            if (!seen_[i] && kTable.fields[i].required()) return std::nullopt;
        return std::move(record_);
    }

private:
    static constexpr auto kTable = TableOf<R>::get();
    R record_{};
    std::array<bool, kTable.fields.size()> seen_{};
};

// Record rules: keys that name no field are skipped.
template <class R>
std::expected<R, std::string> read_record(const Json& v) {
    return detail::read_struct<R>(v, false);
}

// Reads every item in order; the first faulty item's message is the result.
template <class R>
std::expected<std::vector<R>, std::string> read_records(const Array& items) {
    std::vector<R> out;
    out.reserve(items.size());
    for (const Json& item : items) {
        auto r = read_record<R>(item);
        if (!r) return std::unexpected(std::move(r.error()));
        out.push_back(std::move(*r));
    }
    return out;
}

template <class R>
Json write_record(const R& r) {
    return detail::write_struct(r);
}

template <class R>
Json write_records(const std::vector<R>& records) {
    Array out;
    out.reserve(records.size());
    for (const R& r : records) out.push_back(detail::write_struct(r));
    return Json(std::move(out));
}

// ---- implementation ----
namespace detail {

template <class R>
constexpr auto table_of() {
    return TableOf<R>::get();
}

// Field indices in ascending key order, so an object (whose keys ascend) is matched
// against the table in one merged walk.
template <class R>
constexpr auto key_order() {
    constexpr auto t = table_of<R>();
    std::array<std::size_t, t.fields.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::size_t j = i;
        while (j > 0 && t.fields[i].key < t.fields[order[j - 1]].key) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = i;
    }
    return order;
}

template <class R>
constexpr bool keys_unique() {
    constexpr auto t = table_of<R>();
    constexpr auto order = key_order<R>();
    for (std::size_t i = 1; i < order.size(); ++i)
        if (t.fields[order[i - 1]].key == t.fields[order[i]].key) return false;
    return true;
}

template <class R>
constexpr auto key_list() {
    constexpr auto t = table_of<R>();
    std::array<std::string_view, t.fields.size()> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = t.fields[i].key;
    return keys;
}

template <class R>
Status read_field(R& r, const Field<R>& f, const Json& v, bool refuse_unknown) {
    return std::visit(
        [&](auto m) -> Status {
            if constexpr (std::is_same_v<decltype(m), Nested<R>>) return m.read(r, v, refuse_unknown);
            else return read_value(v, r.*m);
        },
        f.member);
}

template <class R>
std::expected<R, std::string> read_struct(const Json& v, bool refuse_unknown) {
    static constexpr auto t = table_of<R>();
    static constexpr std::size_t N = t.fields.size();
    static_assert(keys_unique<R>(), "a record table lists a key twice");
    R r{};
    if (v.is_object()) {
        static constexpr auto order = key_order<R>();
        std::array<bool, N> seen{};
        std::size_t j = 0;
        for (const auto& [key, value] : v.as_object()) {
            while (j < N && t.fields[order[j]].key < std::string_view(key)) ++j;
            if (j == N || t.fields[order[j]].key != key) {
                if (!refuse_unknown) continue;
                static constexpr auto keys = key_list<R>();
                return std::unexpected(unknown_field(key, keys));
            }
            seen[order[j]] = true;
            if (auto s = read_field(r, t.fields[order[j]], value, refuse_unknown); !s)
                return std::unexpected(std::move(s.error()));
        }
        for (std::size_t i = 0; i < N; ++i)
            if (!seen[i] && t.fields[i].required()) return std::unexpected(missing_field(t.fields[i].key));
        return r;
    }
    if (v.is_array()) {
        const Array unpacked = v.is_numbers() ? v.as_numbers().items() : Array{};
        const Array& items = v.is_numbers() ? unpacked : v.as_array();
        for (std::size_t i = 0; i < N && i < items.size(); ++i)
            if (auto s = read_field(r, t.fields[i], items[i], refuse_unknown); !s)
                return std::unexpected(std::move(s.error()));
        if (items.size() < N) return std::unexpected(too_short(items.size(), t.name, N));
        if (items.size() > N) return std::unexpected(too_long(items.size()));
        return r;
    }
    return std::unexpected(invalid_type(v, "struct " + std::string(t.name)));
}

template <class R>
Json write_struct(const R& r) {
    static constexpr auto t = table_of<R>();
    Object out;
    for (const auto& f : t.fields) {
        Json value = std::visit(
            [&](auto m) -> Json {
                if constexpr (std::is_same_v<decltype(m), Nested<R>>) return m.write(r);
                else return write_value(r.*m);
            },
            f.member);
        out.insert_or_assign(std::string(f.key), std::move(value));
    }
    return Json(std::move(out));
}

}  // namespace detail

}  // namespace json
