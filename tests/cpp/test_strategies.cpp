// Unit test of the technical-strategy contract where no Python function reaches it: the
// parameter-schema text, the crossing tests, configuration defaults, and the registry view's
// handling of metadata records.
// Build and run from the repository root, after building the libraries into build/<dir>:
//   g++ -std=c++2b -Wall -Wextra -Isrc tests/cpp/test_strategies.cpp build/<dir>/libstrategies_core.a
//       build/<dir>/libindicators_core.a build/<dir>/libjson_core.a -o /tmp/test_strategies
//   /tmp/test_strategies
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "check.h"
#include "strategies/buy_and_hold.h"
#include "strategies/registry.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

using json::Json;
namespace contract = strategies_core::utils::contract;
namespace signals = strategies_core::utils::signals;
namespace registry = strategies_core::registry;

namespace {

using unit::check;
using unit::check_text;

// A record with one field of every configuration kind.
struct KindsConfig {
    // The only unsigned kind; the schema gives it format uint32 and a minimum of 0.0.
    std::optional<std::uint32_t> period;
    std::optional<std::int32_t> offset;
    std::optional<double> level;
    std::optional<std::string> source;
    std::optional<bool> anchored;
    std::optional<std::vector<double>> secondCloses;
    std::optional<std::vector<std::string>> names;
    // The table lists the fields in declaration order, and the unknown-field error below names
    // them in that order. The schema instead lists its properties alphabetically.
    static constexpr auto json_table() {
        using R = KindsConfig;
        return json::table<R>("KindsConfig", {{"period", &R::period},
                                              {"offset", &R::offset},
                                              {"level", &R::level},
                                              {"source", &R::source},
                                              {"anchored", &R::anchored},
                                              {"secondCloses", &R::secondCloses},
                                              {"names", &R::names}});
    }
};

struct Kinds {
    using Config = KindsConfig;
    static constexpr std::string_view config_description = "Kinds \"quoted\" configuration\n\nSecond\tpart\x01";
    // The values follow the field order: period 14, offset -2, level 30.0, source "close",
    // anchored false, secondCloses empty, and names left empty, which the defaults record shows as
    // null.
    static Config defaults() { return {14, -2, 30.0, std::string("close"), false, std::vector<double>{}, {}}; }
    // period has integer bounds and level has floating bounds; the defaults record must keep that
    // difference and this order.
    static constexpr contract::Bound bounds[] = {{"period", 5, 30, 1}, {"level", 10.0, 40.0, 5.0}};
    // Only level is described, so only level's schema property carries a description.
    static constexpr contract::FieldDescription field_descriptions[] = {{"level", "Level to cross"}};
};

void test_schema() {
    // A configuration without fields gives a schema with no properties key, only
    // additionalProperties false.
    check_text(strategies_core::buy_and_hold::buy_and_hold_strategy_params_schema(),
               R"({"$schema":"http://json-schema.org/draft-07/schema#","title":"BuyAndHoldConfig",)"
               R"("description":"Buy and Hold Strategy configuration","type":"object","additionalProperties":false})",
               "schema of a record without fields");
    // Every property's type is paired with null because each field is optional. Integer kinds get
    // a format, and only the unsigned one gets a minimum. Properties are sorted by name, not in
    // table order.
    check_text(contract::params_schema<Kinds>(),
               R"({"$schema":"http://json-schema.org/draft-07/schema#","title":"KindsConfig",)"
               R"("description":"Kinds \"quoted\" configuration\n\nSecond\tpart\u0001","type":"object","properties":{)"
               R"("anchored":{"type":["boolean","null"]},)"
               R"("level":{"description":"Level to cross","type":["number","null"],"format":"double"},)"
               R"("names":{"type":["array","null"],"items":{"type":"string"}},)"
               R"("offset":{"type":["integer","null"],"format":"int32"},)"
               R"("period":{"type":["integer","null"],"format":"uint32","minimum":0.0},)"
               R"("secondCloses":{"type":["array","null"],"items":{"type":"number","format":"double"}},)"
               R"("source":{"type":["string","null"]}},"additionalProperties":false})",
               "schema of a record of every kind");
    // Equal data() pointers from two calls mean both return views of one stored text rather than
    // each building its own.
    check(contract::params_schema<Kinds>().data() == contract::params_schema<Kinds>().data(),
          "the schema text is built once");
}

void test_defaults_and_config() {
    // Gathers the defaults under params and the bounds under optimization_bounds in one JSON
    // record.
    const Json record = contract::defaults_record<Kinds>();
    json::Object bound1{{"param_name", Json("period")}, {"min", Json(5)}, {"max", Json(30)}, {"step", Json(1)}};
    json::Object bound2{{"param_name", Json("level")}, {"min", Json(10.0)}, {"max", Json(40.0)}, {"step", Json(5.0)}};
    check(record.find("optimization_bounds") &&
              *record.find("optimization_bounds") == Json(json::Array{Json(bound1), Json(bound2)}),
          "bounds keep their integers and floats apart, in order");
    const Json* params = record.find("params");
    // The default 14 stays an unsigned integer, and 30.0 stays a double even though it is a whole
    // number.
    check(params && params->find("period") && params->find("period")->is_u64(), "an integer default stays integer");
    check(params && params->find("level") && params->find("level")->is_double(), "a whole float stays float");
    check(params && params->find("names") && params->find("names")->is_null(), "an absent default is null");

    // With no configuration at all, every field comes from Kinds::defaults().
    auto none = contract::read_config<Kinds>(std::nullopt);
    check(none && none->period == 14u && none->level == 30.0, "no configuration takes the defaults");
    // The integer 12 is read into the double level as 12.0. period is null and source is absent,
    // and both fall back to their defaults, 14 and "close".
    auto partial = contract::read_config<Kinds>(Json(json::Object{{"level", Json(12)}, {"period", Json()}}));
    check(partial && partial->period == 14u && partial->level == 12.0 && partial->source == "close",
          "absent and null fields take the defaults");
    // The misspelled key is rejected as unknown. The reader's text is prefixed with "Config error:
    // ", as StrategyError::config does.
    auto bad = contract::read_config<Kinds>(Json(json::Object{{"lenght", Json(1)}}));
    check(!bad && bad.error().message() ==
                      "Config error: Invalid config for KindsConfig: unknown field `lenght`, expected one of "
                      "`period`, `offset`, `level`, `source`, `anchored`, `secondCloses`, `names`",
          "a reader failure is the configuration error");

    KindsConfig no_config{};
    no_config.period = 1;
    KindsConfig absent{};
    absent.period = 2;
    // The first default record is used when there is no configuration and the second when an
    // object is given. So r1 gets period 1 and r2, from an empty object, gets period 2.
    auto r1 = contract::read_config_record<KindsConfig>(std::nullopt, no_config, absent);
    auto r2 = contract::read_config_record<KindsConfig>(Json(json::Object{}), no_config, absent);
    check(r1 && r1->period == 1u && r2 && r2->period == 2u, "the two sets of defaults apply apart");
}

void test_error_texts() {
    using indicators_core::error::IndicatorError;
    using strategies_core::error::StrategyError;
    // Each kind has a fixed wording. invalid_input passes its text through with no prefix.
    const std::pair<IndicatorError, std::string_view> indicator_cases[] = {
        {IndicatorError::invalid_period(0), "Period must be greater than 0, got 0"},
        {IndicatorError::insufficient_data(39, 12), "Input array must have at least 39 elements, got 12"},
        {IndicatorError::length_mismatch("Array at index 1 has length 5, expected 6"),
         "Arrays must have equal length: Array at index 1 has length 5, expected 6"},
        {IndicatorError::no_arrays(), "At least one array must be provided"},
        {IndicatorError::unknown_indicator("xyz"), "Unknown indicator: xyz"},
        {IndicatorError::invalid_input("Arrays cannot be empty"), "Arrays cannot be empty"},
    };
    for (const auto& [e, want] : indicator_cases) check_text(e.message(), want, "indicator error text");
    // A StrategyError wrapping an IndicatorError keeps the indicator text unprefixed, and every
    // other kind adds its own prefix before the given text.
    const std::pair<StrategyError, std::string_view> strategy_cases[] = {
        {StrategyError(IndicatorError::invalid_period(0)), "Period must be greater than 0, got 0"},
        {StrategyError::validation("abc"), "Validation error: abc"},
        {StrategyError::insufficient_data("abc"), "Insufficient data: abc"},
        {StrategyError::volumes_required("abc"), "Volumes required: abc"},
        {StrategyError::config("abc"), "Config error: abc"},
        {StrategyError::not_found("abc"), "Strategy not found: abc"},
    };
    for (const auto& [e, want] : strategy_cases) check_text(e.message(), want, "strategy error text");
}

void test_checks() {
    const std::vector<double> a{1, 2, 3}, b{1, 2}, nan{1, std::nan(""), 3};
    // Both bounds are inclusive: 2 and 100 give no error, and only a value outside [2, 100] does.
    check(!contract::check_range(2, 2, 100, "x") && !contract::check_range(100, 2, 100, "x"), "bounds included");
    // The given text becomes the whole message after "Validation error: ".
    auto e = contract::check_range(1, 2, 100, "RSI period must be between 2 and 100");
    check(e && e->message() == "Validation error: RSI period must be between 2 and 100", "range failure text");
    check(!contract::check_equal_lengths({a, a, a}, "t"), "equal lengths pass");
    e = contract::check_equal_lengths({a, a, b}, "All price arrays must have the same length");
    check(e && e->message() == "Validation error: All price arrays must have the same length", "unequal lengths");
    // The length 2 comes first and the minimum 3 second; falling short gives an "Insufficient
    // data: " message.
    e = contract::check_min_length(2, 3, "Insufficient data for MACD strategy");
    check(e && e->message() == "Insufficient data: Insufficient data for MACD strategy", "too short");
    check(!contract::check_min_length(3, 3, "t"), "minimum reached");
    // A length of zero gives a fixed message; no text is passed in.
    e = contract::check_not_empty(0);
    check(e && e->message() == "Validation error: Input arrays cannot be empty", "empty input");
    // The non-finite message carries no prefix. The next check passes a and b of different
    // lengths, so this check looks only at values, not lengths.
    e = contract::check_finite({a, nan});
    check(e && e->message() == "Input contains a non-finite value (NaN or Infinity)", "non-finite scan");
    check(!contract::check_finite({a, b}), "finite series pass");

    // highs is given and lows is left empty, which is how the two calls below differ.
    registry::StrategyInput input;
    input.closes = a;
    input.highs = b;
    check(contract::series_or_closes(input.highs, input).size() == 2, "a present series is used");
    // The test expects the very buffer of input.closes back, not a copy, when the requested series
    // is empty.
    check(contract::series_or_closes(input.lows, input).data() == input.closes.data(), "closes stand in");
}

void test_crossings() {
    // The third argument is the bar index. Bar 0 has no earlier bar and gives no crossing; up
    // moves from 0 to above 0 only at bar 2.
    const std::vector<double> up{0, 0, 1}, down{1, 0, -1};
    check(!signals::crosses_above_level(up, 0, 0) && !signals::crosses_above_level(up, 0, 1) &&
              signals::crosses_above_level(up, 0, 2),
          "crosses above a level");
    // At bar 1, down reaches exactly 0, which is not below the level, so only bar 2 (0 to -1)
    // crosses below.
    check(!signals::crosses_below_level(down, 0, 1) && signals::crosses_below_level(down, 0, 2),
          "crosses below a level (0 is not below 0)");
    // An index at or past the end gives false rather than reading out of bounds.
    check(!signals::crosses_above_level(up, 0, 3), "past the end");
    const double n = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> with_nan{0, n, 1, 2}, flat{0.5, 0.5, 0.5, 0.5}, a{1, 2}, b{2, 1, 5};
    // At bar 1 the current value is NaN and at bar 2 the previous one is, so neither crossing of
    // the flat 0.5 counts.
    check(!signals::crosses_above(with_nan, flat, 1) && !signals::crosses_above(with_nan, flat, 2),
          "NaN on either bar means no crossing");
    // At bar 1, a goes from under b (1 < 2) to over it (2 > 1), and b mirrors that downward.
    check(signals::crosses_above(a, b, 1) && !signals::crosses_below(a, b, 1), "series crossing above");
    check(signals::crosses_below(b, a, 1) && !signals::crosses_above(b, a, 1), "series crossing below");
    // Bar 2 exists only in b, so the shorter length limits the test.
    check(!signals::crosses_above(b, a, 2), "past the end of the shorter series");
}

// The record has an extra key and no description. The registry must accept the extra key and
// replace the descriptor's fields, so the description ends up absent.
Json good_metadata() {
    json::Object o{{"id", Json("x")},
                   {"name", Json("Renamed")},
                   {"category", Json("trend")},
                   {"default_timeframes", Json(json::Array{Json("1h")})},
                   {"extra", Json(1)}};
    return Json(std::move(o));
}
// name is an integer, which the definition reader rejects with an invalid-type message.
Json bad_metadata() { return Json(json::Object{{"id", Json("x")}, {"name", Json(5)}}); }

void test_registry_view() {
    auto view = registry::get_strategy_registry();
    check(view.has_value(), "the registered strategies' view builds");
    if (view) {
        // at() throws if buy_and_hold is missing, so this runs only inside the view check.
        const auto& d = view->strategies.at("buy_and_hold");
        check(d.name == "Buy and Hold" && d.category == "special" &&
                  d.default_timeframes == std::vector<std::string>{"1d", "1w", "1M"} &&
                  d.description == "Buy on first bar and hold position forever",
              "buy_and_hold definition");
    }
    check(registry::find_strategy_runner("buy_and_hold") != nullptr, "runner found by its id");
    // A change of case or a trailing space finds nothing.
    check(registry::find_strategy_runner("Buy_and_hold") == nullptr &&
              registry::find_strategy_runner("buy_and_hold ") == nullptr,
          "runner lookup is exact");

    // The copy of the buy_and_hold descriptor gets a new id, and each variant below differs only
    // in its metadata function.
    registry::StrategyDescriptor plain = strategies_core::buy_and_hold::DESCRIPTOR;
    plain.id = "x";
    registry::StrategyDescriptor with_good = plain;
    with_good.metadata = good_metadata;
    const registry::StrategyDescriptor* walk_good[] = {&with_good};
    auto overridden = registry::build_strategy_registry(walk_good);
    check(overridden && overridden->strategies.at("x").name == "Renamed" &&
              !overridden->strategies.at("x").description.has_value(),
          "a metadata record stands for the descriptor");

    registry::StrategyDescriptor with_bad = plain;
    with_bad.metadata = bad_metadata;
    // The failing descriptor comes after a plain one with the same id; the error names `x` and
    // arrives as the result's error text.
    const registry::StrategyDescriptor* walk_bad[] = {&plain, &with_bad};
    auto failed = registry::build_strategy_registry(walk_bad);
    check(
        !failed && failed.error() == "invalid strategy metadata for `x`: invalid type: integer `5`, expected a string",
        "a malformed metadata record is an error, not an abort: " + (failed ? std::string() : failed.error()));

    // The array form holds five items in order: id, name, category, timeframes and description.
    // The trailing null leaves the description empty.
    auto as_array = strategies_core::types::results::definition_from_json(
        Json(json::Array{Json("a"), Json("b"), Json("c"), Json(json::Array{}), Json()}));
    check(as_array && as_array->id == "a" && !as_array->description, "a definition read from an array");
    auto short_array = strategies_core::types::results::definition_from_json(Json(json::Array{Json("a")}));
    // A one-element array is rejected with a message naming all five expected elements.
    check(!short_array && short_array.error() == "invalid length 1, expected struct StrategyDefinition with 5 elements",
          "a short array");
    // The object form may leave out the description but not default_timeframes.
    auto no_frames = strategies_core::types::results::definition_from_json(
        Json(json::Object{{"id", Json("a")}, {"name", Json("b")}, {"category", Json("c")}}));
    check(!no_frames && no_frames.error() == "missing field `default_timeframes`", "timeframes are required");
}

}  // namespace

// Each test stands alone, and unit::finish() reports the result of all checks as the exit status.
int main() {
    test_error_texts();
    test_schema();
    test_defaults_and_config();
    test_checks();
    test_crossings();
    test_registry_view();
    return unit::finish();
}
