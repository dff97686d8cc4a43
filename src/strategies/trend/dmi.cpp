/*
 * Validates the DMI configuration, then hands all series work to adx::directional_signals, passing
 * the ADX period and threshold. Highs or lows that are missing are replaced by the closes. Both
 * periods are range-checked when a config is supplied, but only periodAdx is passed to the
 * indicator. Length mismatches and short input are reported by directional_signals, using the
 * message given here.
 */
#include "strategies/trend/dmi.h"

#include <cstdint>

#include "strategies/trend/adx.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::dmi {
namespace {

namespace contract = utils::contract;

struct Dmi {
    using Config = types::configs::DmiConfig;
    static constexpr std::string_view config_description = "DMI Strategy configuration";
    static Config defaults() { return {.periodDi = 14, .periodAdx = 14, .adxThreshold = 25.0}; }
    // Bounds for the published schema. The runner's check_range limits of 2 to 100 are separate
    // from these.
    static constexpr contract::Bound bounds[] = {
        {"periodDi", 5.0, 30.0, 1.0}, {"periodAdx", 5.0, 30.0, 1.0}, {"adxThreshold", 15.0, 35.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> dmi_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config) {
    // Taken before the config is moved. Defaults bypass the range checks below.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<Dmi>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->periodAdx;
    const double threshold = *cfg->adxThreshold;
    // The DI period is checked first, so when both periods are out of range its message is the one
    // returned.
    if (supplied) {
        if (auto failure = contract::check_range(*cfg->periodDi, 2, 100, "DMI DI period must be between 2 and 100"))
            return std::unexpected(*failure);
        if (auto failure = contract::check_range(period, 2, 100, "DMI ADX period must be between 2 and 100"))
            return std::unexpected(*failure);
    }

    // Lengths are left to the indicator, which names the series that differs.
    return adx::directional_signals(contract::series_or_closes(input.highs, input),
                                    contract::series_or_closes(input.lows, input), input.closes, period, threshold,
                                    "Insufficient data for DMI strategy", false);
}

// Record of the defaults: 14, 14 and 25.0.
json::Json dmi_strategy_defaults() { return contract::defaults_record<Dmi>(); }

std::string_view dmi_strategy_params_schema() { return contract::params_schema<Dmi>(); }

// The description mentions directional bias, which is how directional_signals picks between buy
// and sell when ADX crosses the threshold.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "dmi",
    .name = "DMI Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Uses ADX and Directional Indicators for trend signals when ADX crosses over threshold with directional bias",
    .run = dmi_strategy_wrapped,
    .defaults = dmi_strategy_defaults,
    .params_schema = dmi_strategy_params_schema,
};

}  // namespace strategies_core::trend::dmi
