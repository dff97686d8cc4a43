/*
 * Reads the smoothed projection oscillator from the indicator and maps it to a buy or sell per
 * bar. Bars before period + smooth hold 0. So does every bar whose smoothing window took in a raw
 * value that is only a placeholder. The indicator returns both the oscillator lines and a per-bar
 * flag marking real raw readings. A running count over the last `smooth` flags decides, in a
 * single pass, which bars may be read.
 */
#include "strategies/volatility/projection_oscillator.h"

#include <vector>

#include "indicators/volatility/projection_oscillator.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::volatility::projection_oscillator {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::projection_oscillator;
using utils::bar_rules::buy_else_sell;

struct ProjectionOscillator {
    using Config = types::configs::ProjectionOscillatorConfig;
    static constexpr std::string_view config_description = "Projection Oscillator Strategy configuration";
    static Config defaults() { return {.period = 14, .smooth = 3}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 30.0, 1.0}, {"smooth", 2.0, 10.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> projection_oscillator_strategy_wrapped(const registry::StrategyInput& input,
                                                                        std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<ProjectionOscillator>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period, smooth = *cfg->smooth;
    // Both periods are checked only when a configuration is supplied. Their bounds rows, 5 to 30
    // and 2 to 10, lie inside these ranges.
    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "Projection Oscillator period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(smooth, 2, 20, "Projection Oscillator smooth must be between 2 and 20"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;
    // Absent highs or lows fall back to the closes.
    const indicators_core::View highs = contract::series_or_closes(input.highs, input);
    const indicators_core::View lows = contract::series_or_closes(input.lows, input);
    auto oscillator = ind::po_with_readings(highs, lows, closes, period, smooth);
    if (!oscillator) return std::unexpected(error::StrategyError(oscillator.error()));
    const indicators_core::View spo = oscillator->lines.spo_result;

    // The oscillator's 0.0 for a band without width is no reading; the smoothed line takes it in,
    // so a bar whose last `smooth` raw values hold one is not read (flat prices would otherwise
    // read as a sell on every bar). `missing` counts those placeholders in the window.
    const std::vector<std::uint8_t>& readings = oscillator->readings;
    std::size_t missing = 0;
    registry::Signals out;
    out.reserve(closes.size());
    // First bar that can be read. With the defaults 14 and 3 it is bar 17.
    const std::size_t first = std::size_t{period} + smooth;
    for (std::size_t i = 0; i < closes.size(); ++i) {
        missing += readings[i] == 0 ? 1 : 0;
        // Sliding count over flags i - smooth + 1 to i. Example with smooth 3: a placeholder at
        // bar 20 keeps bars 20, 21 and 22 at 0, and bar 23 reads again once it leaves the window.
        if (i >= smooth) missing -= readings[i - smooth] == 0 ? 1 : 0;
        const bool read = i >= first && missing == 0;
        // Above 70 is the buy condition and below 30 the sell condition. Both are passed to
        // buy_else_sell, which decides the signal.
        out.push_back(read ? static_cast<std::int8_t>(buy_else_sell(spo[i] > 70.0, spo[i] < 30.0)) : std::int8_t{0});
    }
    return out;
}

json::Json projection_oscillator_strategy_defaults() { return contract::defaults_record<ProjectionOscillator>(); }

std::string_view projection_oscillator_strategy_params_schema() {
    return contract::params_schema<ProjectionOscillator>();
}

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "projection_oscillator",
    .name = "Projection Oscillator Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when projection oscillator exceeds overbought level and sell signals when "
        "it falls below oversold level",
    .run = projection_oscillator_strategy_wrapped,
    .defaults = projection_oscillator_strategy_defaults,
    .params_schema = projection_oscillator_strategy_params_schema,
};

}  // namespace strategies_core::volatility::projection_oscillator
