/*
 * Turns the Parabolic SAR indicator's stop line into signals. The wrapper reads the step and
 * ceiling, falls back to the closes for absent highs or lows, and requires two bars. It then runs
 * the indicator and reports each bar on which the close changes side of the stop.
 */
#include "strategies/trend/parabolic_sar.h"

#include <cstdint>

#include "indicators/trend/parabolic_sar.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::parabolic_sar {
namespace {

namespace contract = utils::contract;

struct ParabolicSar {
    using Config = types::configs::ParabolicSarConfig;
    static constexpr std::string_view config_description = "Parabolic SAR Strategy configuration";
    // With step equal to maxStep, the acceleration factor starts at its ceiling, so by default it
    // stays at 0.02 instead of growing.
    static Config defaults() { return {.step = 0.02, .maxStep = 0.02}; }
    static constexpr contract::Bound bounds[] = {{"step", 0.01, 0.05, 0.005}, {"maxStep", 0.01, 0.1, 0.01}};
};

}  // namespace

error::Result<registry::Signals> parabolic_sar_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config) {
    auto cfg = contract::read_config<ParabolicSar>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // Neither value is range-checked: the indicator takes any step and ceiling.

    // Lengths are left to the indicator, which names the series that differs.
    const auto closes = std::span<const double>(input.closes);
    const auto highs = contract::series_or_closes(input.highs, input);
    const auto lows = contract::series_or_closes(input.lows, input);
    const std::size_t n = highs.size();
    // Two bars are the fewest that can yield a signal, since bar 0 only sets the starting side.
    if (auto failure = contract::check_min_length(n, 2, "Insufficient data for Parabolic SAR strategy"))
        return std::unexpected(*failure);

    auto lines = indicators_core::trend::parabolic_sar::parabolic_sar(
        highs, lows, closes, indicators_core::trend::parabolic_sar::PSARConfig{.step = cfg->step, .max = cfg->maxStep});
    // The indicator's error is passed on unchanged, including its message for series of differing
    // lengths.
    if (!lines) return std::unexpected(lines.error());
    const auto& sar = lines->psar_result;

    // The side of the close against the stop, carried from bar to bar; a close on the stop
    // (or a comparison with NaN) counts as below.
    registry::Signals out;
    out.reserve(n);
    out.push_back(0);
    // Example: closes 10, 11, 9 against stops 10.5, 10.5, 10 give above = false at bar 0. Bar 1
    // then gives 1 (11 > 10.5) and bar 2 gives -1 (9 is not above 10).
    bool above = closes[0] > sar[0];
    for (std::size_t i = 1; i < n; ++i) {
        const bool now_above = closes[i] > sar[i];
        out.push_back(now_above == above ? 0 : now_above ? 1 : -1);
        above = now_above;
    }
    return out;
}

json::Json parabolic_sar_strategy_defaults() { return contract::defaults_record<ParabolicSar>(); }

std::string_view parabolic_sar_strategy_params_schema() { return contract::params_schema<ParabolicSar>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "parabolic_sar",
    .name = "Parabolic SAR Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when price is above SAR and sell signals when price is below SAR",
    .run = parabolic_sar_strategy_wrapped,
    .defaults = parabolic_sar_strategy_defaults,
    .params_schema = parabolic_sar_strategy_params_schema,
};

}  // namespace strategies_core::trend::parabolic_sar
