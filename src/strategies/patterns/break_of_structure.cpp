/*
 * Runs the break-of-structure detector as a strategy. The JSON config is read against the Strategy
 * traits, then the shared frame runner hands the price bars to a lambda that calls the indicator
 * with the three settings, and the runner turns its result into signals. A config error returns
 * before the bars are touched. Defaults and the params schema are both built from the same traits,
 * so a change to defaults() or the bounds shows up in both.
 */
#include "strategies/patterns/break_of_structure.h"

#include "indicators/patterns/break_of_structure.h"
#include "strategies/patterns/frame.h"
#include "strategies/utils/contract.h"

namespace strategies_core::patterns::break_of_structure {
namespace {

namespace contract = utils::contract;

struct Strategy {
    using Config = types::configs::BreakOfStructureConfig;
    static constexpr std::string_view config_description = "Break of Structure Strategy configuration";
    static Config defaults() { return {.lookaround = 2, .mode = std::string("horizontal"), .trendline_points = 3}; }
    // Bounds are keyed by JSON name, so it is trendlinePoints, not trendline_points; mode has no
    // numeric bound and is described in field_descriptions instead.
    static constexpr contract::Bound bounds[] = {{"lookaround", 1.0, 10.0, 1.0}, {"trendlinePoints", 2.0, 10.0, 1.0}};
    static constexpr contract::FieldDescription field_descriptions[] = {
        {"mode", "\"horizontal\" | \"trendline\" | \"either\""}};
};

}  // namespace

error::Result<registry::Signals> break_of_structure_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config) {
    auto cfg = contract::read_config<Strategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // No least length: the detector decides when there are too few bars. The mode goes on as given.
    return frame::run_detector(input, [&](const frame::Bars& b) {
        // The lambda captures cfg by reference, and the optional fields are passed on as
        // optionals, not unwrapped.
        return indicators_core::patterns::break_of_structure::break_of_structure(
            b.highs, b.lows, b.closes, cfg->lookaround, cfg->mode, cfg->trendline_points);
    });
}

json::Json break_of_structure_strategy_defaults() { return contract::defaults_record<Strategy>(); }

std::string_view break_of_structure_strategy_params_schema() { return contract::params_schema<Strategy>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "break_of_structure",
    .name = "Break of Structure Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Structural BOS/CHoCH: close crosses last swing high/low (horizontal) or trendline through last N swings; "
        "session alignment is caller-side",
    .run = break_of_structure_strategy_wrapped,
    .defaults = break_of_structure_strategy_defaults,
    .params_schema = break_of_structure_strategy_params_schema,
};

}  // namespace strategies_core::patterns::break_of_structure
