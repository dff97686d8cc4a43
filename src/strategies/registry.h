#pragma once
// The technical-strategy registry: one constant descriptor per strategy, declared beside its
// strategy and listed once, in registration order, in the table of registry.cpp. Readers walk
// it newest registration first.
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "json/json.h"
#include "strategies/types.h"

namespace strategies_core::registry {

struct StrategyDescriptor {
    std::string_view id;  // the key of run_strategy
    std::string_view name;
    std::string_view category;
    std::span<const std::string_view> default_timeframes;
    std::string_view description;
    StrategyRunner run;
    json::Json (*defaults)();             // {"optimization_bounds", "params"}
    std::string_view (*params_schema)();  // JSON Schema text of the configuration record
    // A few strategies publish their five descriptor values as a metadata record as well; the
    // registry view reads it back and lets it stand for the descriptor's own values.
    json::Json (*metadata)() = nullptr;
};

// The timeframe lists in use.
inline constexpr std::string_view TIMEFRAMES_15M_1H_4H[] = {"15m", "1h", "4h"};
inline constexpr std::string_view TIMEFRAMES_1H_4H_1D[] = {"1h", "4h", "1d"};
inline constexpr std::string_view TIMEFRAMES_4H_1D[] = {"4h", "1d"};
inline constexpr std::string_view TIMEFRAMES_1D_1W_1M[] = {"1d", "1w", "1M"};

// Every descriptor in walk order: newest registration first.
std::vector<const StrategyDescriptor*> get_strategy_descriptors();

// The descriptor's own five values as a metadata record, for a strategy that publishes them.
json::Json descriptor_record(const StrategyDescriptor& d);

// The id-to-definition view, built afresh on every call. A metadata record that does not read
// as a definition is a fault of the strategy's own data, reported as the error text.
std::expected<types::results::StrategyRegistry, std::string> get_strategy_registry();
// The same view over the given descriptors (in walk order).
std::expected<types::results::StrategyRegistry, std::string> build_strategy_registry(
    std::span<const StrategyDescriptor* const> walk);

// STRATEGY_REGISTRY: the id-to-runner map, built once on first use and then shared read-only.
const std::unordered_map<std::string, StrategyRunner>& strategy_runners();

// The runner registered under exactly this id, or nullptr.
StrategyRunner find_strategy_runner(std::string_view id);

}  // namespace strategies_core::registry
