#pragma once
// Configuration arguments of Python functions: taken while the arguments are converted, read
// into the function's record after the other arguments are checked.
//
//     PyObject* py_alma(Call& c) {                       // "alma(values, config=None)"
//         SeriesArg values = to_series(c, 0);
//         ConfigArg config = to_config(c, 1);            // note "while processing 'config'"
//         require_non_empty(values);
//         std::optional<ALMAConfig> cfg = read_config_arg<ALMAConfig>(std::move(config));
//         ...                                            // nullopt: no configuration given
//     }
//
// The general route converts the object to a JSON value (any_to_json: its failures raised by
// to_config), rewrites the keys to camelCase and reads the record from that (its failures
// raised by read_config_arg). For the usual small dict of numbers that route costs about as
// much as a short indicator itself, so a plain dict (see ConfigArg) takes a short cut:
// to_config converts only its values, which cannot fail, and read_config_arg reads the entries
// straight into the record when every key names a different field that accepts its value.
// Otherwise it builds from the entries the very JSON value the general route would have built
// and reads that; records, errors and the point where each is raised are the general route's.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "json/json.h"
#include "json/record.h"
#include "python/args.h"
#include "python/pyref.h"

namespace hexlorin {

class ConfigArg {
public:
    // A plain dict: exactly a dict of at most kPlainEntries entries, every key an ASCII str,
    // every value None, a bool, an int that fits 64 bits signed, a float or a str that encodes
    // to UTF-8: values that any_to_json converts without failing and without running code of
    // the object's own. Each entry holds the key (and a view of its text) and the value as
    // any_to_json converts it.
    static constexpr std::size_t kPlainEntries = 8;
    struct Entry {
        Ref key;
        std::string_view text;  // the key's own characters
        json::Json value;
    };

    ConfigArg() noexcept {}
    ConfigArg(ConfigArg&& other) noexcept : plain_(other.plain_), value_(std::move(other.value_)) {
        for (; count_ < other.count_; ++count_) std::construct_at(&entries_[count_], std::move(other.entries_[count_]));
    }
    ConfigArg& operator=(ConfigArg&&) = delete;
    ~ConfigArg() { std::destroy_n(entries_, count_); }

    bool given() const { return plain_ || value_; }
    bool plain() const { return plain_; }
    std::span<const Entry> entries() const { return {entries_, count_}; }

    // The general route's value (nullopt when no configuration was given); consumes the argument.
    std::optional<json::Json> json() &&;

private:
    friend ConfigArg to_config(const Call& c, std::size_t i);
    bool take_plain(PyObject* obj);

    bool plain_ = false;  // entries_ hold a plain dict; otherwise value_ holds the converted value
    std::size_t count_ = 0;
    // Entries are constructed one at a time, as they are taken: clearing the whole array first
    // would cost more than reading a small dict.
    union {
        Entry entries_[kPlainEntries];
    };
    std::optional<json::Json> value_;
};

// Parameter i as a configuration: absent or None gives no configuration; a plain dict is
// taken as it is; anything else goes through any_to_json, a failure gaining the note
// "while processing '{name}'".
ConfigArg to_config(const Call& c, std::size_t i);

// Every object key containing "_" rewritten to camelCase at every depth (the interpreter's
// str.upper for the character after a run of underscores when it is not ASCII).
json::Json normalize_config(json::Json value);

// One key rewritten as normalize_config rewrites keys.
std::string normalize_key(std::string_view key);

// The entries of a plain dict read into R, nullopt when read_config of the general route's
// value must decide (its result may be that same record, another one or a failure).
template <class R>
std::optional<R> read_plain_config(std::span<const ConfigArg::Entry> entries) {
    json::ConfigEntries<R> reader;
    for (const ConfigArg::Entry& e : entries) {
        const bool ok = e.text.find('_') == std::string_view::npos ? reader.read(e.text, e.value)
                                                                   : reader.read(normalize_key(e.text), e.value);
        if (!ok) return std::nullopt;
    }
    return std::move(reader).finish();
}

// The zero check of a function: the names a configuration object may not set to the integer
// 0, in the order they are checked, each looked up by its camelCase spelling ("fast_period"
// as "fastPeriod"). The first hit raises ValueError "{name} must be greater than zero" with
// the name as listed. Only an object is checked: a 0 given by position in an array, a float
// 0.0 or a negative number is left to the reader.
using ZeroChecked = std::initializer_list<std::string_view>;

// The zero check over a normalised configuration value.
void zero_check(const json::Json& normalized, ZeroChecked names);
// The same check over the entries of a plain dict, whose keys are not normalised yet: of the
// entries whose keys normalise alike, the one whose key sorts last is the one that counts,
// as normalize_config keeps it.
void zero_check(std::span<const ConfigArg::Entry> entries, ZeroChecked names);

// No configuration stays nullopt; otherwise the zero check runs on the names given (none by
// default), then the configuration is read into R, a failure raising ValueError
// "invalid config: " followed by the reader's message.
template <class R>
std::optional<R> read_config_arg(ConfigArg&& config, ZeroChecked zero_checked = {}) {
    if (!config.given()) return std::nullopt;
    const bool plain = config.plain();
    if (plain) {
        zero_check(config.entries(), zero_checked);
        if (std::optional<R> record = read_plain_config<R>(config.entries())) return record;
    }
    json::Json value = normalize_config(*std::move(config).json());
    if (!plain) zero_check(value, zero_checked);
    auto record = json::read_config<R>(value);
    if (!record) err("invalid config: " + record.error());
    return std::move(*record);
}

// After reading, for a computation that cannot run with a period of 0: the first unsigned
// field of the record (in declared order) that holds 0 raises "{name} must be greater than
// zero", `names` naming the record's fields in declared order. Catches a 0 given by position,
// which the zero check does not see.
template <class R>
void refuse_zero_fields(const std::optional<R>& record, ZeroChecked names) {
    if (!record) return;
    static constexpr auto table = json::detail::table_of<R>();
    const std::string_view* name = names.begin();
    for (const auto& field : table.fields) {
        if (name == names.end()) return;
        const std::string_view current = *name++;
        if (const auto* m = std::get_if<std::optional<std::uint32_t> R::*>(&field.member))
            if ((*record).**m == 0u) err(std::string(current) + " must be greater than zero");
    }
}

}  // namespace hexlorin
