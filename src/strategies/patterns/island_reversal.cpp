/*
 * Wires the island reversal detector into the registry through frame_lines::run. That function
 * reads the configuration, builds prices with closes standing in for any absent opens, highs or
 * lows, calls the detector and turns its pattern series into signals. Unlike the frame-based
 * pattern files, the run function here reads no configuration itself. A configuration error comes
 * back from run unchanged.
 */
#include "strategies/patterns/island_reversal.h"

#include "indicators/patterns/island_reversal.h"
#include "strategies/patterns/frame_lines.h"

namespace strategies_core::patterns::island_reversal {
namespace {

namespace contract = utils::contract;

struct IslandReversal {
    using Config = types::configs::IslandReversalConfig;
    static constexpr std::string_view config_description = "Island Reversal Strategy configuration";
    static Config defaults() { return {.minIslandBars = 2, .maxIslandBars = 15}; }
    // The defaults 2 and 15 sit inside these ranges (1 to 5 and 5 to 30); within them,
    // minIslandBars (at most 5) never exceeds maxIslandBars (at least 5).
    static constexpr contract::Bound bounds[] = {{"minIslandBars", 1, 5, 1}, {"maxIslandBars", 5, 30, 5}};
};

}  // namespace

error::Result<registry::Signals> island_reversal_strategy_wrapped(const registry::StrategyInput& input,
                                                                  std::optional<json::Json> config) {
    // Captures nothing, because the settings arrive as the Config that run has already read; both
    // dereferences rely on read_config having set each field.
    const auto detect = [](const frame_lines::Prices& p, const IslandReversal::Config& c) {
        return indicators_core::patterns::island_reversal::island_reversal(p.opens, p.highs, p.lows, p.closes,
                                                                           *c.minIslandBars, *c.maxIslandBars);
    };
    return frame_lines::run<IslandReversal>(input, std::move(config), detect);
}

json::Json island_reversal_strategy_defaults() { return contract::defaults_record<IslandReversal>(); }

std::string_view island_reversal_strategy_params_schema() { return contract::params_schema<IslandReversal>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "island_reversal",
    .name = "Island Reversal Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects island reversals and generates signals on the covering gap",
    .run = island_reversal_strategy_wrapped,
    .defaults = island_reversal_strategy_defaults,
    .params_schema = island_reversal_strategy_params_schema,
};

}  // namespace strategies_core::patterns::island_reversal
