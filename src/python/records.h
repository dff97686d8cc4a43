#pragma once
// Record-list arguments (filings, factor values, bars, ...) and records read from one
// argument. Step order of a function with record lists: convert every argument
// (receive_records, to_config, numbers), read every list (read_received), check emptiness
// (require_records), then read the configuration. Receiving a list reads its plain items as it
// goes and holds back the first reader failure, so the failures come out in that order.
//
//     PyObject* py_benjamin_graham_strategy(Call& c) {     // "(points, config=None)"
//         ReceivedRecords<FundamentalPoint> items = receive_records<FundamentalPoint>(c, 0);
//         ConfigArg config = to_config(c, 1);
//         auto points = read_received(std::move(items), c.param(0));
//         require_records(points, c.param(0));
//         auto cfg = read_config_arg<ValueChecklistConfig>(std::move(config));
//         ...
//     }
//
// record_list and read_records_arg are the same two steps for a list kept as JSON values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "factors/records.h"
#include "indicators/types.h"
#include "json/json.h"
#include "json/record.h"
#include "python/args.h"
#include "python/json_convert.h"
#include "python/pyref.h"

namespace hexlorin {

// Parameter i as a list of JSON values: a str raises TypeError "Can't extract `str` to
// `Vec`", an object that is no sequence TypeError "'{type}' object is not an instance of
// 'Sequence'"; otherwise the items are iterated and converted by any_to_json. Every failure
// gains the note "while processing '{name}'".
json::Array record_list(const Call& c, std::size_t i);

// Every item read as an R (unknown keys skipped); the first faulty item raises ValueError
// "invalid {name}: {message}".
template <class R>
std::vector<R> read_records_arg(const json::Array& items, std::string_view name) {
    auto records = json::read_records<R>(items);
    if (!records) err("invalid " + std::string(name) + ": " + records.error());
    return std::move(*records);
}

// One record read from a converted argument (such as the bands given to bbw), raising
// ValueError "invalid {name}: {message}".
template <class R>
R read_record_arg(const json::Json& value, std::string_view name) {
    auto record = json::read_record<R>(value);
    if (!record) err("invalid " + std::string(name) + ": " + record.error());
    return std::move(*record);
}

// "{name} must not be empty" for an empty list.
template <class R>
void require_records(const std::vector<R>& records, std::string_view name) {
    if (records.empty()) err(std::string(name) + " must not be empty");
}

// ---- Record lists received and read in one walk ----
//
// Long record lists (a million bars) would spend most of their time building JSON objects that
// are read once and dropped. An item that is a plain dict of plain values (str keys; None,
// bool, int within 64 bits, float, str values; nested records the same) is read straight into
// its record when it has every required field of the right kind: exactly the record the JSON
// road gives. Every other item takes the JSON road, which decides its conversion error or its
// reader message. The steps stay observable in their order: a conversion failure anywhere in
// the list is raised at once; the first reader failure is kept and raised by read_received().

namespace records_detail {

// 1: a finite number in `out`; 0: a float that is NaN or infinite (converted, it reads as
// absent); -1: not a plain number.
int plain_number(PyObject* v, double& out);
// A str whose UTF-8 text exists (copied into `out` when given).
bool plain_text(PyObject* v, std::string* out);
// A value the JSON road converts without running any code and without failing.
bool plain_scalar(PyObject* v);
// The field names of one record type as str objects, made once per table: the interned str of
// each name, its hash, and an open-addressing table from hash to name, so that a key is found
// in one or two probes whatever the order of the dict and whether or not its str is the
// interned one. A name whose str could not be made (hash -1) is matched by its text.
struct KeyNames {
    std::vector<PyObject*> interned;
    std::vector<Py_hash_t> hashes;
    std::vector<std::uint16_t> slots;  // index + 1 of a name, 0 for a free slot; a power of two long
    bool all_made = true;
};
KeyNames intern_keys(const std::string_view* keys, std::size_t n);
// Index of the key among `keys`, -1 when it names none, -2 when its text cannot be read.
int key_index(PyObject* key, const KeyNames& names, const std::string_view* keys, std::size_t n);
// How many items of `item_size` bytes are worth reserving for a record-list argument: the
// length of a list or tuple, up to a few hundred megabytes' worth; the reported length of
// another sequence, up to a few megabytes' worth, since a class may report more than it holds
// (a failing query clears its error and gives 0).
std::size_t reserve_hint(PyObject* obj, std::size_t item_size);

template <class R>
bool read_plain(PyObject* item, R& out);

// The records with a nested record field: how that field is read straight from a dict.
template <class R>
struct NestedPlain {
    static bool read(R&, PyObject*) { return false; }
};
template <>
struct NestedPlain<factors_core::types::data::FundamentalPoint> {
    static bool read(factors_core::types::data::FundamentalPoint& r, PyObject* v) { return read_plain(v, r.data); }
};

template <class R, std::size_t I>
bool read_plain_field(R& r, PyObject* v) {
    static constexpr auto table = json::detail::table_of<R>();
    constexpr auto& member = table.fields[I].member;
    constexpr json::Kind kind = table.fields[I].kind();
    if constexpr (kind == json::Kind::F64) {
        double x = 0.0;
        const int got = plain_number(v, x);
        if (got == 1) r.*std::get<static_cast<std::size_t>(json::Kind::F64)>(member) = x;
        else if (got == 0 || v == Py_None)
            r.*std::get<static_cast<std::size_t>(json::Kind::F64)>(member) = std::nullopt;
        else return false;
        return true;
    } else if constexpr (kind == json::Kind::Number) {
        double x = 0.0;
        if (plain_number(v, x) != 1) return false;
        r.*std::get<static_cast<std::size_t>(json::Kind::Number)>(member) = x;
        return true;
    } else if constexpr (kind == json::Kind::String) {
        return plain_text(v, &(r.*std::get<static_cast<std::size_t>(json::Kind::String)>(member)));
    } else if constexpr (kind == json::Kind::Record) {
        return NestedPlain<R>::read(r, v);
    } else {
        return false;
    }
}

template <class R, std::size_t... I>
constexpr auto plain_field_readers(std::index_sequence<I...>) {
    return std::array<bool (*)(R&, PyObject*), sizeof...(I)>{&read_plain_field<R, I>...};
}

template <class R, std::size_t... I>
constexpr auto table_keys(std::index_sequence<I...>) {
    constexpr auto table = json::detail::table_of<R>();
    return std::array<std::string_view, sizeof...(I)>{table.fields[I].key...};
}

template <class R>
bool read_plain(PyObject* item, R& out) {
    static constexpr auto table = json::detail::table_of<R>();
    constexpr std::size_t n = table.fields.size();
    static constexpr auto keys = table_keys<R>(std::make_index_sequence<n>{});
    static constexpr auto readers = plain_field_readers<R>(std::make_index_sequence<n>{});
    static const KeyNames names = intern_keys(keys.data(), n);
    if (!PyDict_CheckExact(item)) return false;
    std::array<bool, n> seen{};
    Py_ssize_t pos = 0;
    PyObject *k, *v;
    while (PyDict_Next(item, &pos, &k, &v)) {
        if (!PyUnicode_CheckExact(k)) return false;
        const int i = key_index(k, names, keys.data(), n);
        if (i == -2) return false;
        if (i == -1) {
            if (!plain_scalar(v)) return false;
            continue;
        }
        if (!readers[static_cast<std::size_t>(i)](out, v)) return false;
        seen[static_cast<std::size_t>(i)] = true;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!seen[i] && table.fields[i].required()) return false;
    return true;
}

// The items of a record-list argument (see record_list), handed one by one to `take`.
void for_each_item(const Call& c, std::size_t i, void (*take)(PyObject* item, void* state), void* state);

}  // namespace records_detail

template <class R>
struct ReceivedRecords {
    std::vector<R> records;
    std::optional<std::string> failure;  // the reader message of the first refused item
};

// Step "receive" of parameter i with the reading folded in (see above); raises only the
// conversion errors, with the note "while processing '{name}'".
template <class R>
ReceivedRecords<R> receive_records(const Call& c, std::size_t i) {
    ReceivedRecords<R> got;
    got.records.reserve(records_detail::reserve_hint(c.arg(i) ? c.arg(i) : Py_None, sizeof(R)));
    records_detail::for_each_item(
        c, i,
        [](PyObject* item, void* state) {
            auto& got = *static_cast<ReceivedRecords<R>*>(state);
            if (!got.failure) {
                R record{};
                if (records_detail::read_plain(item, record)) {
                    got.records.push_back(std::move(record));
                    return;
                }
            } else if (records_detail::plain_scalar(item)) {
                return;  // converts without fail; nothing more to read
            }
            json::Json value = any_to_json(item);
            if (got.failure) return;
            auto record = json::read_record<R>(value);
            if (record) got.records.push_back(std::move(*record));
            else got.failure = std::move(record.error());
        },
        &got);
    return got;
}

// The records, or ValueError "invalid {name}: {message}" for the first refused item.
template <class R>
std::vector<R> read_received(ReceivedRecords<R>&& got, std::string_view name) {
    if (got.failure) err("invalid " + std::string(name) + ": " + *got.failure);
    return std::move(got.records);
}

}  // namespace hexlorin

// The market-trend bar: optional timestamp and volume, required prices.
template <>
struct json::TableOf<indicators_core::types::Bar> {
    static constexpr auto get() {
        using B = indicators_core::types::Bar;
        return json::table<B>("Bar", {{"timestamp", &B::timestamp},
                                      {"open", &B::open},
                                      {"high", &B::high},
                                      {"low", &B::low},
                                      {"close", &B::close},
                                      {"volume", &B::volume}});
    }
};
