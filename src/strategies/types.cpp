/*
 * Converts a strategy definition to and from JSON. Reading goes through a private record that the
 * generic reader understands, with the timeframe list declared optional. A separate check then
 * makes the list required before the fields are moved into the public StrategyDefinition. Writing
 * builds the object by hand and emits a null description when none is present.
 */
#include "strategies/types.h"

#include "json/record.h"

namespace strategies_core::types::results {
namespace {

// The definition as the record engine reads it; the timeframe list is required, which the
// engine's optional list kind leaves to the check after reading.
struct DefinitionRecord {
    std::string id;
    std::string name;
    std::string category;
    // Declared optional so the reader accepts its absence; the required check comes after reading.
    std::optional<std::vector<std::string>> default_timeframes;
    std::optional<std::string> description;
    // The order of the table entries is also the order of the five values in the array form.
    static constexpr auto json_table() {
        using R = DefinitionRecord;
        return json::table<R>("StrategyDefinition", {{"id", &R::id},
                                                     {"name", &R::name},
                                                     {"category", &R::category},
                                                     {"default_timeframes", &R::default_timeframes},
                                                     {"description", &R::description}});
    }
};

}  // namespace

std::expected<StrategyDefinition, std::string> definition_from_json(const json::Json& value) {
    // Keys outside the table do not fail the read.
    auto read = json::read_record<DefinitionRecord>(value);
    if (!read) return std::unexpected(std::move(read.error()));
    // Uses the reader's own missing-field message, so this failure reads like the reader's other
    // errors.
    if (!read->default_timeframes) return std::unexpected(json::detail::missing_field("default_timeframes"));
    // Moving is fine here because the read record is a local that is not used afterwards.
    return StrategyDefinition{std::move(read->id), std::move(read->name), std::move(read->category),
                              std::move(*read->default_timeframes), std::move(read->description)};
}

json::Json to_json(const StrategyDefinition& definition) {
    json::Array timeframes;
    timeframes.reserve(definition.default_timeframes.size());
    // Each timeframe text is copied into its own JSON string.
    for (const std::string& t : definition.default_timeframes) timeframes.emplace_back(t);
    json::Object o;
    o.emplace("id", definition.id);
    o.emplace("name", definition.name);
    o.emplace("category", definition.category);
    o.emplace("default_timeframes", std::move(timeframes));
    // An absent description is written as null rather than left out, so the key is always present.
    o.emplace("description", definition.description ? json::Json(*definition.description) : json::Json());
    return o;
}

}  // namespace strategies_core::types::results
