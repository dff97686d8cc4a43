#pragma once
// The calling frame of every fundamental screen, in its three forms:
//     "<rule>_strategy(factors, config=None)"
//     "<rule>_strategy(points, config=None)"
//     "<rule>_strategy(points, prices, config=None)"
// Steps, in this order, each failure ending the call:
//   1. binding (the binder's TypeErrors);
//   2. each record-list argument converted to JSON values (a str or a non-sequence is a
//      TypeError; every failure gains the note "while processing '<name>'");
//   3. `config` converted (None or missing: no configuration; a NaN becomes null and is refused
//      in step 6 as "invalid type: null, expected struct <Record>");
//   4. the lists read into records in parameter order ("invalid <name>: <message>");
//   5. empty lists refused in parameter order ("<name> must not be empty");
//   6. the configuration normalised to camelCase and read strictly ("invalid config: ...").
// The rule then scores the records and the scores become a new int8 array. Steps 2 and 4 run as
// one walk per list (receive_records): a plain dict is read straight into its record, anything
// else is converted and read on its own, and the first reader failure is held back until step 4.
//
// A screen's Python function is one line:
//     PyObject* py_value_strategy(Call& c) { return screen<FactorPoint, ValueConfig>(c, value::value_strategy); }
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "python/config.h"
#include "python/convert.h"
#include "python/function.h"
#include "python/records.h"
#include "strategies/fundamentals/frame.h"

namespace hexlorin::fundamentals {

using Scores = strategies_core::fundamentals::Scores;

// (list, config): parameter 0 is the record list, parameter 1 the configuration.
template <class Record, class Config>
PyObject* screen(Call& c, Scores (*rule)(std::span<const Record>, const std::optional<Config>&)) {
    ReceivedRecords<Record> items = receive_records<Record>(c, 0);
    ConfigArg config = to_config(c, 1);
    std::vector<Record> records = read_received(std::move(items), c.param(0));
    require_records(records, c.param(0));
    std::optional<Config> cfg = read_config_arg<Config>(std::move(config));
    return i8_out(rule(records, cfg));
}

// (list, prices, config): both lists are converted, then both read, then both checked for
// emptiness, before the configuration is read.
template <class Record, class Price, class Config>
PyObject* paired_screen(Call& c,
                        Scores (*rule)(std::span<const Record>, std::span<const Price>, const std::optional<Config>&)) {
    ReceivedRecords<Record> items = receive_records<Record>(c, 0);
    ReceivedRecords<Price> price_items = receive_records<Price>(c, 1);
    ConfigArg config = to_config(c, 2);
    std::vector<Record> records = read_received(std::move(items), c.param(0));
    std::vector<Price> prices = read_received(std::move(price_items), c.param(1));
    require_records(records, c.param(0));
    require_records(prices, c.param(1));
    std::optional<Config> cfg = read_config_arg<Config>(std::move(config));
    return i8_out(rule(records, prices, cfg));
}

}  // namespace hexlorin::fundamentals
