#include "strategies/volatility/atr_volatility_threshold.h"

#include "indicators/volatility/average_true_range.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::volatility::atr_volatility_threshold {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::average_true_range;

struct AtrVolatilityThreshold {
    using Config = types::configs::AtrVolatilityThresholdConfig;
    static constexpr std::string_view config_description = "ATR Volatility Threshold Strategy configuration";
    static Config defaults() { return {.period = 14, .volatilityThreshold = 1.2}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"volatilityThreshold", 0.4, 4.0, 0.05}};
};

// 1 below the level, -1 above it, 0 when equal or when either is NaN.
int compare(double measure, double level) { return measure < level ? 1 : (measure > level ? -1 : 0); }

}  // namespace

error::Result<registry::Signals> atr_volatility_threshold_strategy_wrapped(const registry::StrategyInput& input,
                                                                           std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<AtrVolatilityThreshold>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const double level = *cfg->volatilityThreshold;

    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "ATR Volatility Threshold period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(level, 0.1, 10.0,
                                           "ATR Volatility Threshold volatility_threshold must be between 0.1 and 10.0"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;
    const indicators_core::View highs = contract::series_or_closes(input.highs, input);
    const indicators_core::View lows = contract::series_or_closes(input.lows, input);

    auto atr = ind::atr(highs, lows, closes, ind::ATRConfig{.period = period});
    if (!atr) return std::unexpected(error::StrategyError(atr.error()));

    return utils::bar_rules::signals_from(closes.size(), period, [&](std::size_t i) {
        return compare(atr->atr_line[i], level);
    });
}

json::Json atr_volatility_threshold_strategy_defaults() { return contract::defaults_record<AtrVolatilityThreshold>(); }

std::string_view atr_volatility_threshold_strategy_params_schema() {
    return contract::params_schema<AtrVolatilityThreshold>();
}

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "atr_volatility_threshold",
    .name = "ATR Volatility Threshold Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when ATR is below threshold and sell signals when ATR exceeds threshold",
    .run = atr_volatility_threshold_strategy_wrapped,
    .defaults = atr_volatility_threshold_strategy_defaults,
    .params_schema = atr_volatility_threshold_strategy_params_schema,
};

}  // namespace strategies_core::volatility::atr_volatility_threshold
