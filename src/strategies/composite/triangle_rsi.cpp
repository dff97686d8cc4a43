/*
 * Confirms triangle breakouts with the RSI. After the config is read, high_low_close gathers
 * closes, highs and lows, the triangle detector runs on them, and the RSI of the closes is taken.
 * confluence::confirmed_patterns then turns the detected pattern into signals, using one RSI test
 * for buys and one for sells. Each step that can fail returns its error before the next starts, so
 * a bad config is reported before bad series, and bad series before a detector error.
 */
#include "strategies/composite/triangle_rsi.h"

#include "indicators/momentum/rsi.h"
#include "indicators/patterns/triangles_wedges.h"
#include "strategies/composite/confluence.h"
#include "strategies/utils/contract.h"

namespace strategies_core::composite::triangle_rsi {
namespace {

namespace contract = utils::contract;
using error::StrategyError;

struct TriangleRsi {
    using Config = types::configs::TriangleRsiConfig;
    static constexpr std::string_view config_description = "Triangle RSI Strategy configuration";
    static Config defaults() {
        return {.minPoints = 4, .slopeTolerance = 0.01, .rsiPeriod = 14, .oversold = 30.0, .overbought = 70.0};
    }
    static constexpr contract::Bound bounds[] = {{"minPoints", 3.0, 8.0, 1.0},
                                                 {"slopeTolerance", 0.005, 0.05, 0.005},
                                                 {"rsiPeriod", 7.0, 21.0, 1.0},
                                                 {"oversold", 20.0, 40.0, 1.0},
                                                 {"overbought", 60.0, 80.0, 1.0}};
};

// How much the two lines must converge; not configurable.
constexpr double CONVERGENCE_TOLERANCE = 0.001;

}  // namespace

error::Result<registry::Signals> triangle_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config) {
    auto cfg = contract::read_config<TriangleRsi>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());

    const auto series = confluence::high_low_close(input);
    if (!series) return std::unexpected(series.error());
    // n is the common length of the three series and sizes the result.
    const auto [closes, highs, lows] = *series;
    const std::size_t n = closes.size();

    // The detector reads only the length of its opens; the closes stand in for them.
    auto pattern = indicators_core::patterns::triangles::triangles(closes, highs, lows, closes, cfg->minPoints,
                                                                   cfg->slopeTolerance, CONVERGENCE_TOLERANCE);
    // The detector's error is carried over as a StrategyError, and the RSI is not computed in that
    // case.
    if (!pattern) return std::unexpected(StrategyError(pattern.error()));
    const indicators_core::Series rsi = indicators_core::momentum::rsi::rsi(closes, *cfg->rsiPeriod);

    // The thresholds are unwrapped once here so the per-bar tests compare plain doubles; a NaN RSI
    // passes neither test.
    const double oversold = *cfg->oversold, overbought = *cfg->overbought;
    // The same pattern result fills both pattern slots. The start bar comes from rsiPeriod, for
    // example first_bar(14, n) with defaults.
    return confluence::confirmed_patterns(
        *pattern, *pattern, n, confluence::first_bar(*cfg->rsiPeriod, n),
        [&](std::size_t i) { return rsi[i] <= oversold; }, [&](std::size_t i) { return rsi[i] >= overbought; });
}

json::Json triangle_rsi_strategy_defaults() { return contract::defaults_record<TriangleRsi>(); }

std::string_view triangle_rsi_strategy_params_schema() { return contract::params_schema<TriangleRsi>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "triangle_rsi_breakout",
    .name = "Triangle + RSI Breakout",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Triangle pattern + RSI breakout",
    .run = triangle_rsi_strategy_wrapped,
    .defaults = triangle_rsi_strategy_defaults,
    .params_schema = triangle_rsi_strategy_params_schema,
};

}  // namespace strategies_core::composite::triangle_rsi
