/*
 * Holds the checks and builders shared by the strategy runners. Each check returns a Failure,
 * which is empty when the input passes and holds a StrategyError otherwise, so callers can test it
 * in an if-initialiser and return it. The builders produce the defaults record with its
 * optimisation bounds, and a JSON Schema text written by hand with properties sorted by key.
 * Further helpers substitute the closes for an absent series and bundle series after checking that
 * their lengths match.
 */
#include "strategies/utils/contract.h"

#include <algorithm>
#include <cstdio>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace strategies_core::utils::contract {

// Each variant alternative goes through Json's constructor for its own type, so the number's type
// carries into the JSON value.
json::Json BoundNumber::to_json() const {
    return std::visit([](auto v) { return json::Json(v); }, value);
}

// Example: record "VortexConfig" with message "bad" yields the configuration error "Invalid config
// for VortexConfig: bad".
StrategyError config_error(std::string_view record_name, const std::string& message) {
    std::string text = "Invalid config for ";
    text.append(record_name);
    text.append(": ");
    text.append(message);
    return StrategyError::config(std::move(text));
}

// Produces {"optimization_bounds": [{"param_name", "min", "max", "step"}, ...], "params": params};
// with no bounds the list is empty but still present.
json::Json defaults_record(json::Json params, std::span<const Bound> bounds) {
    json::Array list;
    list.reserve(bounds.size());
    for (const Bound& b : bounds) {
        json::Object o;
        o.emplace("param_name", json::Json(b.param_name));
        o.emplace("min", b.min.to_json());
        o.emplace("max", b.max.to_json());
        o.emplace("step", b.step.to_json());
        list.emplace_back(std::move(o));
    }
    json::Object record;
    record.emplace("optimization_bounds", std::move(list));
    record.emplace("params", std::move(params));
    return record;
}

namespace {

// A JSON string literal: quote, backslash and control characters escaped, with the short
// forms for backspace, form feed, line feed, carriage return and tab (a description may hold
// paragraphs) and \u00XX for the others.
void append_json_string(std::string& out, std::string_view text) {
    out.push_back('"');
    for (char ch : text) {
        // The cast to unsigned char keeps bytes of 0x80 and above out of the control range, so
        // multi-byte UTF-8 text is copied through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        const char* short_form = c == '\b'   ? "\\b"
                                 : c == '\f' ? "\\f"
                                 : c == '\n' ? "\\n"
                                 : c == '\r' ? "\\r"
                                 : c == '\t' ? "\\t"
                                             : nullptr;
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (short_form != nullptr) {
            out.append(short_form);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out.append(buf);
        } else {
            out.push_back(ch);
        }
    }
    out.push_back('"');
}

// The property members after "description": the nullable type and the kind's keywords.
std::string_view kind_members(json::Kind kind) {
    // Every text starts with "type", so it can follow either the opening brace or a description
    // member and its comma.
    switch (kind) {
        case json::Kind::U32: return R"("type":["integer","null"],"format":"uint32","minimum":0.0)";
        case json::Kind::I32: return R"("type":["integer","null"],"format":"int32")";
        case json::Kind::F64: return R"("type":["number","null"],"format":"double")";
        case json::Kind::Text: return R"("type":["string","null"])";
        case json::Kind::Flag: return R"("type":["boolean","null"])";
        case json::Kind::F64List: return R"("type":["array","null"],"items":{"type":"number","format":"double"})";
        case json::Kind::TextList: return R"("type":["array","null"],"items":{"type":"string"})";
        default: return {};  // required kinds never occur in a configuration record
    }
}

}  // namespace

// Properties are taken by value and sorted by key, so the text does not depend on the caller's
// order and the caller's vector is left untouched. Example with no properties:
// {"$schema":…,"title":"T","description":"D","type":"object","additionalProperties":false}.
std::string schema_text(std::string_view title, std::string_view description, std::vector<SchemaProperty> properties) {
    std::sort(properties.begin(), properties.end(),
              [](const SchemaProperty& a, const SchemaProperty& b) { return a.key < b.key; });
    std::string out = R"({"$schema":"http://json-schema.org/draft-07/schema#","title":)";
    append_json_string(out, title);
    out.append(R"(,"description":)");
    append_json_string(out, description);
    out.append(R"(,"type":"object")");
    // With no properties, the "properties" member is left out entirely rather than written empty.
    if (!properties.empty()) {
        out.append(R"(,"properties":{)");
        for (std::size_t i = 0; i < properties.size(); ++i) {
            if (i > 0) out.push_back(',');
            append_json_string(out, properties[i].key);
            out.append(":{");
            // An empty description is omitted; a written one ends in a comma because the kind
            // members follow.
            if (!properties[i].description.empty()) {
                out.append(R"("description":)");
                append_json_string(out, properties[i].description);
                out.push_back(',');
            }
            out.append(kind_members(properties[i].kind));
            out.push_back('}');
        }
        out.push_back('}');
    }
    out.append(R"(,"additionalProperties":false})");
    return out;
}

// Both ends are inclusive: with 2 and 100, values of 2 and 100 pass and 101 fails. NaN fails both
// comparisons and is rejected.
Failure check_range(double value, double lo, double hi, std::string_view text) {
    if (value >= lo && value <= hi) return std::nullopt;
    return StrategyError::validation(std::string(text));
}

// Every series is compared with the first one; an empty list passes.
Failure check_equal_lengths(std::initializer_list<std::span<const double>> series, std::string_view text) {
    for (const auto& s : series)
        if (s.size() != series.begin()->size()) return StrategyError::validation(std::string(text));
    return std::nullopt;
}

// Inclusive: exactly `minimum` bars pass. A shortfall is reported as insufficient data, not as a
// validation error.
Failure check_min_length(std::size_t bars, std::size_t minimum, std::string_view text) {
    if (bars >= minimum) return std::nullopt;
    return StrategyError::insufficient_data(std::string(text));
}

Failure check_not_empty(std::size_t bars) {
    if (bars > 0) return std::nullopt;
    return StrategyError::validation("Input arrays cannot be empty");
}

// A returned index equal to the series size is taken to mean every value is finite; the first
// series holding a non-finite value fails.
Failure check_finite(std::initializer_list<std::span<const double>> series) {
    for (const auto& s : series)
        if (indicators_core::first_non_finite(s) != s.size())
            return StrategyError(
                indicators_core::error::IndicatorError::invalid_input(indicators_core::error::NON_FINITE_INPUT));
    return std::nullopt;
}

// The length check comes first, so unequal series report the secondCloses message even when they
// are also too short.
Failure check_second_series(std::span<const double> closes, std::span<const double> second, std::size_t minimum,
                            std::string_view too_short) {
    if (auto failure = check_equal_lengths({closes, second}, "secondCloses must have the same length as closes"))
        return failure;
    return check_min_length(closes.size(), minimum, too_short);
}

// A present but empty series is returned as it is and is not replaced by the closes.
std::span<const double> series_or_closes(const std::optional<json::Doubles>& series, const StrategyInput& input) {
    return series ? series->view() : input.closes.view();
}

// A series replaced by the closes always matches their length, so only series that are present can
// fail the check.
error::Result<PriceSeries> equal_price_series(const StrategyInput& input, std::string_view text) {
    const PriceSeries s{input.closes, series_or_closes(input.highs, input), series_or_closes(input.lows, input),
                        series_or_closes(input.volumes, input)};
    if (auto failure = check_equal_lengths({s.closes, s.highs, s.lows, s.volumes}, text))
        return std::unexpected(*failure);
    return s;
}

// The same pattern without volumes: absent highs or lows become the closes before the lengths are
// compared.
error::Result<HighLowClose> equal_high_low_close(const StrategyInput& input, std::string_view text) {
    const HighLowClose s{input.closes, series_or_closes(input.highs, input), series_or_closes(input.lows, input)};
    if (auto failure = check_equal_lengths({s.closes, s.highs, s.lows}, text)) return std::unexpected(*failure);
    return s;
}

// Absent volumes become the closes, so only present volumes of another length fail.
error::Result<CloseVolume> equal_close_volume(const StrategyInput& input, std::string_view text) {
    const CloseVolume s{input.closes, series_or_closes(input.volumes, input)};
    if (auto failure = check_equal_lengths({s.closes, s.volumes}, text)) return std::unexpected(*failure);
    return s;
}

}  // namespace strategies_core::utils::contract
