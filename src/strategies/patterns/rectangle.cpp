/*
 * Wires the rectangle detector into the registry through frame_lines::run. That function reads the
 * configuration, supplies the four price series with closes standing in for any absent one, and
 * maps the detector's series to signals. The run function here only defines the detector call. A
 * configuration error or a detector error comes back unchanged.
 */
#include "strategies/patterns/rectangle.h"

#include "indicators/patterns/rectangle.h"
#include "strategies/patterns/frame_lines.h"

namespace strategies_core::patterns::rectangle {
namespace {

namespace contract = utils::contract;

struct Rectangle {
    using Config = types::configs::RectangleConfig;
    static constexpr std::string_view config_description = "Rectangle Breakout Strategy configuration";
    static Config defaults() {
        return {.minPoints = 3,
                .slopeTolerance = 0.0002,
                .minSpread = 0.01,
                .lookback = 120,
                .trendBars = 30,
                .minTrend = 0.03};
    }
    // Each key matches json_table, and each default is a whole number of steps above its lower
    // end: lookback 120 = 60 + 3×20, and trendBars 30 = 10 + 4×5.
    static constexpr contract::Bound bounds[] = {
        {"minPoints", 2, 6, 1},          {"slopeTolerance", 0.0, 0.005, 0.0001},
        {"minSpread", 0.0, 0.05, 0.005}, {"lookback", 60, 240, 20},
        {"trendBars", 10, 50, 5},        {"minTrend", 0.01, 0.1, 0.01}};
};

}  // namespace

error::Result<registry::Signals> rectangle_strategy_wrapped(const registry::StrategyInput& input,
                                                            std::optional<json::Json> config) {
    // All six fields are dereferenced, so read_config must return each of them set; lookback and
    // trendBars reach the detector as separate arguments.
    const auto detect = [](const frame_lines::Prices& p, const Rectangle::Config& c) {
        return indicators_core::patterns::rectangle::rectangle(p.opens, p.highs, p.lows, p.closes, *c.minPoints,
                                                               *c.slopeTolerance, *c.minSpread, *c.lookback,
                                                               *c.trendBars, *c.minTrend);
    };
    return frame_lines::run<Rectangle>(input, std::move(config), detect);
}

json::Json rectangle_strategy_defaults() { return contract::defaults_record<Rectangle>(); }

std::string_view rectangle_strategy_params_schema() { return contract::params_schema<Rectangle>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "rectangle_breakout",
    .name = "Rectangle Breakout Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects rectangle continuation patterns and generates breakout/breakdown signals",
    .run = rectangle_strategy_wrapped,
    .defaults = rectangle_strategy_defaults,
    .params_schema = rectangle_strategy_params_schema,
};

}  // namespace strategies_core::patterns::rectangle
