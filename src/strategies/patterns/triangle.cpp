/*
 * Registers the triangle breakout strategy by tying together its configuration contract, run
 * function and descriptor. A run reads the configuration and returns its error unchanged on
 * failure. Otherwise it calls frame::run_single with the configured minDataLength and a detector
 * call over all four price series. The detector takes min_points, slope_tolerance and
 * angle_tolerance as optionals, and min_data_length never reaches it.
 */
#include "strategies/patterns/triangle.h"

#include "indicators/patterns/triangles_wedges.h"
#include "strategies/patterns/frame.h"
#include "strategies/utils/contract.h"

namespace strategies_core::patterns::triangle {
namespace {

namespace contract = utils::contract;

struct Strategy {
    using Config = types::configs::TriangleConfig;
    static constexpr std::string_view config_description = "Triangle Strategy configuration";
    static Config defaults() {
        return {.min_points = 4, .slope_tolerance = 0.01, .min_data_length = 20, .angle_tolerance = 0.001};
    }
    // angleTolerance is the only range here that excludes 0, and its default 0.001 is 0.0001 +
    // 9×0.0001; every other default also lies inside its range.
    static constexpr contract::Bound bounds[] = {{"minPoints", 3, 10, 1},
                                                 {"slopeTolerance", 0.0, 0.1, 0.005},
                                                 {"minDataLength", 15, 50, 5},
                                                 {"angleTolerance", 0.0001, 0.01, 0.0001}};
};

}  // namespace

error::Result<registry::Signals> triangle_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config) {
    auto cfg = contract::read_config<Strategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    return frame::run_single(input, *cfg->min_data_length, [&](const frame::Bars& b) {
        // The detector comes from the shared triangles_wedges header, which the wedge strategy
        // also includes for its own detector.
        return indicators_core::patterns::triangles::triangles(b.opens, b.highs, b.lows, b.closes, cfg->min_points,
                                                               cfg->slope_tolerance, cfg->angle_tolerance);
    });
}

json::Json triangle_strategy_defaults() { return contract::defaults_record<Strategy>(); }

std::string_view triangle_strategy_params_schema() { return contract::params_schema<Strategy>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "triangle_breakout",
    .name = "Triangle Breakout Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects triangle patterns and generates breakout signals",
    .run = triangle_strategy_wrapped,
    .defaults = triangle_strategy_defaults,
    .params_schema = triangle_strategy_params_schema,
};

}  // namespace strategies_core::patterns::triangle
