/*
 * Runs the ATR volatility threshold strategy on run_atr_level from the ATR threshold strategy,
 * comparing the ATR itself with a fixed level rather than a bar's range with a multiple of it. The
 * file supplies only the strategy's own record, defaults, optimisation bounds, error texts and
 * registry descriptor.
 */
#include "strategies/volatility/atr_volatility_threshold.h"

#include "strategies/utils/contract.h"
#include "strategies/volatility/atr_threshold.h"

namespace strategies_core::volatility::atr_volatility_threshold {
namespace {

namespace contract = utils::contract;

struct AtrVolatilityThreshold {
    using Config = types::configs::AtrVolatilityThresholdConfig;
    static constexpr std::string_view config_description = "ATR Volatility Threshold Strategy configuration";
    // Used both without a configuration and for a configuration's absent fields.
    static Config defaults() { return {.period = 14, .volatilityThreshold = 1.2}; }
    // The schema and defaults key is "volatilityThreshold"; the optimiser searches 0.4 to 4.0 in
    // steps of 0.05.
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"volatilityThreshold", 0.4, 4.0, 0.05}};
};

}  // namespace

error::Result<registry::Signals> atr_volatility_threshold_strategy_wrapped(const registry::StrategyInput& input,
                                                                           std::optional<json::Json> config) {
    // Taken before the move below, which empties `config`.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<AtrVolatilityThreshold>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // Passing false compares the ATR line directly with the level; a supplied level outside 0.1 to
    // 10.0 fails with "ATR Volatility Threshold volatility_threshold must be between 0.1 and
    // 10.0".
    return atr_threshold::run_atr_level(input, supplied, *cfg->period, *cfg->volatilityThreshold,
                                        "ATR Volatility Threshold", "volatility_threshold", false);
}

json::Json atr_volatility_threshold_strategy_defaults() { return contract::defaults_record<AtrVolatilityThreshold>(); }

std::string_view atr_volatility_threshold_strategy_params_schema() {
    return contract::params_schema<AtrVolatilityThreshold>();
}

// constinit makes the descriptor a compile-time constant, ready before any dynamic initialisation.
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
