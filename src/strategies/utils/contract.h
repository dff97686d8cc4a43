#pragma once
// What every technical strategy shares: reading its configuration record, its defaults record
// with optimisation bounds, its parameter-schema text and the small checks of its runner.
//
// A strategy describes itself once, as a struct of constants:
//
//     struct Rsi {
//         using Config = types::configs::RSIConfig;               // optional fields, json_table()
//         static constexpr std::string_view config_description = "RSI Strategy configuration";
//         static Config defaults() { return {.period = 14, .oversold = 30.0, .overbought = 70.0}; }
//         static constexpr Bound bounds[] = {{"period", 5, 30, 1}, ...};        // may be left out
//         static constexpr FieldDescription field_descriptions[] = {...};      // may be left out
//     };
//
// and its three functions are then
//
//     const bool supplied = config.has_value();                   // in the runner: some strategies
//     auto cfg = contract::read_config<Rsi>(std::move(config));   // range-check only a supplied one
//     json::Json rsi_strategy_defaults() { return contract::defaults_record<Rsi>(); }
//     std::string_view rsi_strategy_params_schema() { return contract::params_schema<Rsi>(); }
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "json/json.h"
#include "json/record.h"
#include "strategies/error.h"
#include "strategies/types.h"

namespace strategies_core::utils::contract {

using error::StrategyError;
using registry::StrategyInput;

// A number of an optimisation bound; an integer stays a JSON integer, a float a JSON float
// (5.0 is written 5.0, 5 is written 5).
struct BoundNumber {
    std::variant<std::int64_t, double> value;
    constexpr BoundNumber(int v) : value(static_cast<std::int64_t>(v)) {}
    constexpr BoundNumber(double v) : value(v) {}
    json::Json to_json() const;
};

// {"param_name", "min", "max", "step"}: the range an optimiser may search for one
// configuration key.
struct Bound {
    std::string_view param_name;
    BoundNumber min;
    BoundNumber max;
    BoundNumber step;
};

// A field's description text, shown only in the schema.
struct FieldDescription {
    std::string_view key;
    std::string_view text;
};

// ---- configuration ----

// The record with every absent field taken from `defaults`.
template <class Config>
void fill_absent(Config& values, const Config& defaults) {
    static constexpr auto table = json::TableOf<Config>::get();
    for (const auto& field : table.fields) {
        std::visit(
            [&](auto member) {
                if constexpr (!std::is_same_v<decltype(member), json::Nested<Config>>) {
                    using T = std::remove_cvref_t<decltype(values.*member)>;
                    if constexpr (requires(T t) { t.has_value(); })
                        if (!(values.*member).has_value()) values.*member = defaults.*member;
                }
            },
            field.member);
    }
}

// "Invalid config for {Record}: {message}" as the configuration error.
StrategyError config_error(std::string_view record_name, const std::string& message);

// The values in force: no configuration gives `no_config_defaults`; a configuration is read
// strictly into the record, and every field it leaves absent takes `absent_defaults`.
template <class Config>
error::Result<Config> read_config_record(std::optional<json::Json> config, const Config& no_config_defaults,
                                         const Config& absent_defaults) {
    if (!config) return no_config_defaults;
    auto read = json::read_config<Config>(*config);
    if (!read) return std::unexpected(config_error(json::record_name<Config>(), read.error()));
    fill_absent(*read, absent_defaults);
    return std::move(*read);
}

// The usual case: one set of defaults for both.
template <class Strategy>
error::Result<typename Strategy::Config> read_config(std::optional<json::Json> config) {
    const typename Strategy::Config defaults = Strategy::defaults();
    return read_config_record(std::move(config), defaults, defaults);
}

// ---- defaults record ----

json::Json defaults_record(json::Json params, std::span<const Bound> bounds);

// {"optimization_bounds": [...], "params": {every configuration key: its default}}.
template <class Strategy>
json::Json defaults_record() {
    std::span<const Bound> bounds;
    if constexpr (requires { Strategy::bounds; }) bounds = Strategy::bounds;
    return defaults_record(json::write_record(Strategy::defaults()), bounds);
}

// ---- parameter schema ----

struct SchemaProperty {
    std::string_view key;
    json::Kind kind;
    std::string_view description;  // empty: none
};

// Compact draft-07 JSON Schema text of a configuration record.
std::string schema_text(std::string_view title, std::string_view description, std::vector<SchemaProperty> properties);

// The schema text, built on the first call and kept for the life of the process.
template <class Strategy>
std::string_view params_schema() {
    using Config = typename Strategy::Config;
    static const std::string text = [] {
        static constexpr auto table = json::TableOf<Config>::get();
        static_assert(
            [] {
                for (const auto& f : table.fields)
                    if (f.required()) return false;
                return true;
            }(),
            "configuration fields are optional");
        std::vector<SchemaProperty> properties;
        for (const auto& f : table.fields) {
            std::string_view description;
            if constexpr (requires { Strategy::field_descriptions; })
                for (const FieldDescription& d : Strategy::field_descriptions)
                    if (d.key == f.key) description = d.text;
            properties.push_back({f.key, f.kind(), description});
        }
        return schema_text(table.name, Strategy::config_description, std::move(properties));
    }();
    return text;
}

// ---- runner checks ----
// Each returns the failure, or nothing when the check passes.
using Failure = std::optional<StrategyError>;

// lo <= value <= hi, else Validation(text).
Failure check_range(double value, double lo, double hi, std::string_view text);
// Validation(text) unless every series has the length of the first.
Failure check_equal_lengths(std::initializer_list<std::span<const double>> series, std::string_view text);
// InsufficientData(text) when fewer than `minimum` bars.
Failure check_min_length(std::size_t bars, std::size_t minimum, std::string_view text);
// Validation("Input arrays cannot be empty") when there are no bars.
Failure check_not_empty(std::size_t bars);
// The non-finite-input indicator error when any value is NaN or infinite.
Failure check_finite(std::initializer_list<std::span<const double>> series);
// The checks of a pair strategy's second series ("secondCloses"), in this order: Validation
// unless it is as long as the closes, then InsufficientData(too_short) when there are fewer than
// `minimum` closes.
Failure check_second_series(std::span<const double> closes, std::span<const double> second, std::size_t minimum,
                            std::string_view too_short);

// An optional series of the input, or `closes` in its place when absent.
std::span<const double> series_or_closes(const std::optional<json::Doubles>& series, const StrategyInput& input);

// The closes with the highs, lows and volumes of the input (each the closes when absent).
struct PriceSeries {
    std::span<const double> closes, highs, lows, volumes;
};
// The four series, or Validation(text) unless they all have the closes' length.
error::Result<PriceSeries> equal_price_series(const StrategyInput& input, std::string_view text);

// The closes with the highs and lows of the input (each the closes when absent).
struct HighLowClose {
    std::span<const double> closes, highs, lows;
};
// The three series, or Validation(text) unless they all have the closes' length.
error::Result<HighLowClose> equal_high_low_close(const StrategyInput& input, std::string_view text);

// The closes with the volumes of the input (the closes when absent).
struct CloseVolume {
    std::span<const double> closes, volumes;
};
// The two series, or Validation(text) unless the volumes have the closes' length.
error::Result<CloseVolume> equal_close_volume(const StrategyInput& input, std::string_view text);

}  // namespace strategies_core::utils::contract
