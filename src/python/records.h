#pragma once
// Record-list arguments (filings, factor values, bars, ...) and records read from one
// argument. Step order of a function with record lists: convert every argument (record_list,
// to_config, numbers), read every list (read_records_arg), check emptiness
// (require_records), then read the configuration.
//
//     PyObject* py_benjamin_graham_strategy(Call& c) {     // "(points, config=None)"
//         json::Array items = record_list(c, 0);
//         ConfigArg config = to_config(c, 1);
//         auto points = read_records_arg<FundamentalPoint>(items, c.param(0));
//         require_records(points, c.param(0));
//         auto cfg = read_config_arg<ValueChecklistConfig>(std::move(config));
//         ...
//     }
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "indicators/types.h"
#include "json/json.h"
#include "json/record.h"
#include "python/args.h"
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
