#pragma once
// Types shared by every technical strategy and by the registries built from them.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "json/json.h"
#include "strategies/error.h"

namespace strategies_core {

namespace registry {

// The price and volume series of one instrument, oldest bar first. An absent series and a
// present empty one are different values; the record enforces no relation between lengths.
// A series is owned or reads the caller's array in place (json::Doubles); runners only read.
struct StrategyInput {
    std::optional<json::Doubles> opens;
    std::optional<json::Doubles> highs;
    std::optional<json::Doubles> lows;
    json::Doubles closes;
    std::optional<json::Doubles> volumes;
    std::optional<json::Doubles> timestamps;  // carried for callers; no strategy reads it
};

// One signal per bar: 1 buy, -1 sell, 0 none.
using Signals = std::vector<std::int8_t>;

// A strategy's run entry. The configuration's keys are already camelCase; no configuration
// means every default. Keeps no state between calls.
using StrategyRunner = error::Result<Signals> (*)(const StrategyInput& input, std::optional<json::Json> config);

}  // namespace registry

namespace types::results {

// The public description of one strategy (owned copies of its descriptor's texts).
struct StrategyDefinition {
    std::string id;
    std::string name;
    std::string category;
    std::vector<std::string> default_timeframes;
    std::optional<std::string> description;
};

// The JSON form: {"category", "default_timeframes", "description" (text or null), "id", "name"}.
json::Json to_json(const StrategyDefinition& definition);

// Reads a definition back: an object with the texts "id", "name", "category", the array of
// texts "default_timeframes" and an optional "description" (other keys ignored), or an array of
// the five values in field order. The error is the reader's message.
std::expected<StrategyDefinition, std::string> definition_from_json(const json::Json& value);

// Id to definition; the iteration order is not part of any contract.
struct StrategyRegistry {
    std::unordered_map<std::string, StrategyDefinition> strategies;
};

}  // namespace types::results

}  // namespace strategies_core
