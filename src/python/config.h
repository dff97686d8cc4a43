#pragma once
// Configuration arguments of Python functions: converted to a JSON value while the arguments
// are converted, then normalised to camelCase keys and read into the function's record.
//
//     PyObject* py_alma(Call& c) {                       // "alma(values, config=None)"
//         SeriesArg values = to_series(c, 0);
//         std::optional<json::Json> config = to_config(c, 1);   // note "while processing 'config'"
//         require_non_empty(values);
//         std::optional<ALMAConfig> cfg = read_config_arg<ALMAConfig>(std::move(config));
//         ...                                            // nullopt: no configuration given
//     }
#include <cstddef>
#include <optional>
#include <utility>

#include "json/json.h"
#include "json/record.h"
#include "python/args.h"
#include "python/pyref.h"

namespace hexlorin {

// Parameter i as a configuration: absent or None gives nullopt; anything else goes through
// any_to_json, a failure gaining the note "while processing '{name}'".
std::optional<json::Json> to_config(const Call& c, std::size_t i);

// Every object key containing "_" rewritten to camelCase at every depth (the interpreter's
// str.upper for the character after a run of underscores when it is not ASCII).
json::Json normalize_config(json::Json value);

// nullopt stays nullopt; otherwise the value is normalised and read into R, a failure
// raising ValueError "invalid config: " followed by the reader's message.
template <class R>
std::optional<R> read_config_arg(std::optional<json::Json> config) {
    if (!config) return std::nullopt;
    auto record = json::read_config<R>(normalize_config(std::move(*config)));
    if (!record) err("invalid config: " + record.error());
    return std::move(*record);
}

}  // namespace hexlorin
