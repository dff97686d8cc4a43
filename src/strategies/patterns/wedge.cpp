/*
 * Registers the wedge breakout strategy by tying together its configuration contract, run function
 * and descriptor. A run reads the configuration and returns its error unchanged on failure.
 * Otherwise it calls frame::run_single with the configured minDataLength and a detector call over
 * all four price series. The detector receives min_points, slope_tolerance and lookback as
 * optionals, while min_data_length stays with run_single.
 */
#include "strategies/patterns/wedge.h"

#include "indicators/patterns/triangles_wedges.h"
#include "strategies/patterns/frame.h"
#include "strategies/utils/contract.h"

namespace strategies_core::patterns::wedge {
namespace {

namespace contract = utils::contract;

struct Strategy {
    using Config = types::configs::WedgeConfig;
    static constexpr std::string_view config_description = "Wedge Strategy configuration";
    static Config defaults() {
        return {.min_points = 4, .slope_tolerance = 0.0001, .min_data_length = 20, .lookback = 120};
    }
    // Each default falls in its range: slopeTolerance 0.0001 is one step above 0, and lookback 120
    // = 60 + 3×20.
    static constexpr contract::Bound bounds[] = {{"minPoints", 3, 10, 1},
                                                 {"slopeTolerance", 0.0, 0.01, 0.0001},
                                                 {"minDataLength", 15, 50, 5},
                                                 {"lookback", 60, 240, 20}};
};

}  // namespace

error::Result<registry::Signals> wedge_strategy_wrapped(const registry::StrategyInput& input,
                                                        std::optional<json::Json> config) {
    auto cfg = contract::read_config<Strategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    return frame::run_single(input, *cfg->min_data_length, [&](const frame::Bars& b) {
        // Shares the triangles_wedges header with the triangle strategy but calls wedges, which
        // takes lookback where triangles takes an angle tolerance.
        return indicators_core::patterns::wedges::wedges(b.opens, b.highs, b.lows, b.closes, cfg->min_points,
                                                         cfg->slope_tolerance, cfg->lookback);
    });
}

json::Json wedge_strategy_defaults() { return contract::defaults_record<Strategy>(); }

std::string_view wedge_strategy_params_schema() { return contract::params_schema<Strategy>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "wedge_breakout",
    .name = "Wedge Breakout Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects wedge patterns and generates breakout signals opposite to wedge direction",
    .run = wedge_strategy_wrapped,
    .defaults = wedge_strategy_defaults,
    .params_schema = wedge_strategy_params_schema,
};

}  // namespace strategies_core::patterns::wedge
