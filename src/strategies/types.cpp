#include "strategies/types.h"

namespace strategies_core::types::results {

json::Json to_json(const StrategyDefinition& definition) {
    json::Array timeframes;
    timeframes.reserve(definition.default_timeframes.size());
    for (const std::string& t : definition.default_timeframes) timeframes.emplace_back(t);
    json::Object o;
    o.emplace("id", definition.id);
    o.emplace("name", definition.name);
    o.emplace("category", definition.category);
    o.emplace("default_timeframes", std::move(timeframes));
    o.emplace("description", definition.description ? json::Json(*definition.description) : json::Json());
    return o;
}

}  // namespace strategies_core::types::results
