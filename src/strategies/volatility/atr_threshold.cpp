/*
 * Holds the ATR threshold strategy and run_atr_level, the run shared with the ATR volatility
 * threshold strategy. Each strategy reads its record through the contract and then passes the
 * period, its level and whether a configuration was supplied to run_atr_level. That function
 * range-checks only a supplied configuration, computes the ATR line, and turns each bar's
 * comparison of a measure with its level into 1, -1 or 0. The ATR threshold strategy uses a bar's
 * range against a multiple of the ATR as that measure.
 */
#include "strategies/volatility/atr_threshold.h"

#include <string>

#include "indicators/volatility/average_true_range.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::volatility::atr_threshold {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::average_true_range;

struct AtrThreshold {
    using Config = types::configs::AtrThresholdConfig;
    static constexpr std::string_view config_description = "ATR Threshold Strategy configuration";
    // Used both when no configuration is given and for the fields a configuration omits.
    static Config defaults() { return {.period = 14, .multiplier = 2.0}; }
    // The optimisation bounds are written as JSON floats because they are given as doubles.
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"multiplier", 1.0, 5.0, 0.1}};
};

// 1 below the level, -1 above it, 0 when equal or when either is NaN.
int compare(double measure, double level) { return measure < level ? 1 : (measure > level ? -1 : 0); }

}  // namespace

error::Result<registry::Signals> run_atr_level(const registry::StrategyInput& input, bool supplied,
                                               std::uint32_t period, double level, std::string_view name,
                                               std::string_view level_key, bool against_range) {
    if (supplied) {
        // The texts are built from `name`, for example "ATR Threshold period must be between 2 and
        // 100".
        if (auto f = contract::check_range(period, 2, 100, std::string(name) + " period must be between 2 and 100"))
            return std::unexpected(*f);
        // The level's text names it by `level_key`, for example "ATR Threshold multiplier must be
        // between 0.1 and 10.0".
        if (auto f = contract::check_range(
                level, 0.1, 10.0, std::string(name) + " " + std::string(level_key) + " must be between 0.1 and 10.0"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;
    const indicators_core::View highs = contract::series_or_closes(input.highs, input);
    const indicators_core::View lows = contract::series_or_closes(input.lows, input);

    // Absent highs and lows have been replaced by the closes, so every bar's range is 0.
    auto atr = ind::atr(highs, lows, closes, ind::ATRConfig{.period = period});
    if (!atr) return std::unexpected(error::StrategyError(atr.error()));
    // A view onto the ATR result, which stays alive until the function returns.
    const indicators_core::View line = atr->atr_line;

    // For example, high 105 and low 101 give a range of 4, and an ATR of 2.5 times 2 gives 5;
    // since 4 < 5, the bar is a buy (1).
    if (against_range)
        return utils::bar_rules::signals_from(
            closes.size(), period, [&](std::size_t i) { return compare(highs[i] - lows[i], line[i] * level); });
    // For example, an ATR of 1.0 below a level of 1.2 gives 1, and an ATR of 1.5 gives -1.
    return utils::bar_rules::signals_from(closes.size(), period,
                                          [&](std::size_t i) { return compare(line[i], level); });
}

error::Result<registry::Signals> atr_threshold_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config) {
    // Taken before the move below, which empties `config`.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<AtrThreshold>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // Passing true compares each bar's high minus low with the multiplier times the ATR.
    return run_atr_level(input, supplied, *cfg->period, *cfg->multiplier, "ATR Threshold", "multiplier", true);
}

json::Json atr_threshold_strategy_defaults() { return contract::defaults_record<AtrThreshold>(); }

std::string_view atr_threshold_strategy_params_schema() { return contract::params_schema<AtrThreshold>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "atr_threshold",
    .name = "ATR Threshold Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates signals based on ATR threshold comparison with price range",
    .run = atr_threshold_strategy_wrapped,
    .defaults = atr_threshold_strategy_defaults,
    .params_schema = atr_threshold_strategy_params_schema,
};

}  // namespace strategies_core::volatility::atr_threshold
