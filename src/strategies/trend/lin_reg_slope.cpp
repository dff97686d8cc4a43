/*
 * Signals the direction of the rolling least-squares line of the closes whenever the ADX shows a
 * trend. The config is read with defaults, and a supplied one is range-checked. The code then
 * requires a warm-up length, computes the line over the closes and the ADX over highs, lows and
 * closes, and marks each bar from the warm-up on. These are level signals, not crossings: every
 * qualifying bar in a trend repeats the same sign.
 */
#include "strategies/trend/lin_reg_slope.h"

#include <algorithm>

#include "indicators/trend/adx.h"
#include "indicators/trend/linreg.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::lin_reg_slope {
namespace {

namespace contract = utils::contract;
namespace linreg = indicators_core::trend::linreg;
namespace adx = indicators_core::trend::adx;

struct LinregSlope {
    using Config = types::configs::LinregSlopeConfig;
    static constexpr std::string_view config_description = "Linear Regression Slope Strategy configuration";
    static Config defaults() { return {.period = 20, .slopePeriod = 10, .periodAdx = 14, .adxThreshold = 25.0}; }
    static constexpr contract::Bound bounds[] = {{"period", 10.0, 50.0, 1.0},
                                                 {"slopePeriod", 5.0, 20.0, 1.0},
                                                 {"periodAdx", 5.0, 30.0, 1.0},
                                                 {"adxThreshold", 15.0, 35.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> lin_reg_slope_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<LinregSlope>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period, slope_period = *cfg->slopePeriod, adx_period = *cfg->periodAdx;
    const double threshold = *cfg->adxThreshold;
    // Only a caller's config is range-checked; the defaults pass through unchecked.
    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "LinReg period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(slope_period, 1, 50, "Slope period must be between 1 and 50"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(adx_period, 2, 100, "ADX period must be between 2 and 100"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;
    const std::size_t n = closes.size();
    // The warm-up: the slope needs slope_period + period bars, the ADX about three periods.
    const std::uint64_t warm_up =
        std::max<std::uint64_t>(std::uint64_t{slope_period} + period, 3 * std::uint64_t{adx_period});
    if (auto f = contract::check_min_length(n, warm_up, "Insufficient data for Linear Regression Slope strategy"))
        return std::unexpected(*f);

    auto line = linreg::linreg(closes, linreg::LinRegConfig{.period = period, .offset = 0});
    if (!line) return std::unexpected(error::StrategyError(line.error()));
    // An absent highs or lows series is replaced by the closes before the ADX is computed.
    auto trend = adx::adx(contract::series_or_closes(input.highs, input), contract::series_or_closes(input.lows, input),
                          closes, adx::ADXConfig{.period = adx_period});
    // Errors from either indicator are wrapped as a StrategyError and returned unchanged.
    if (!trend) return std::unexpected(error::StrategyError(trend.error()));
    const indicators_core::Series& strength = trend->adx;

    registry::Signals out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::int8_t s = 0;
        // Bars before the warm-up stay 0.
        if (i >= warm_up) {
            // The slope is the line's change over slope_period bars; with the defaults at bar 42
            // it is line[42] - line[32].
            const double slope = i >= slope_period ? (*line)[i] - (*line)[i - slope_period] : 0.0;
            // The comparisons are strict, so a slope of exactly 0, an ADX equal to the threshold,
            // or a NaN in either leaves 0.
            if (slope > 0.0 && strength[i] > threshold) s = 1;
            else if (slope < 0.0 && strength[i] > threshold) s = -1;
        }
        out.push_back(s);
    }
    return out;
}

json::Json lin_reg_slope_strategy_defaults() { return contract::defaults_record<LinregSlope>(); }

std::string_view lin_reg_slope_strategy_params_schema() { return contract::params_schema<LinregSlope>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "lin_reg_slope",
    .name = "Linear Regression Slope Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description = "Generates signals based on slope direction with ADX confirmation for trending markets",
    .run = lin_reg_slope_strategy_wrapped,
    .defaults = lin_reg_slope_strategy_defaults,
    .params_schema = lin_reg_slope_strategy_params_schema,
};

}  // namespace strategies_core::trend::lin_reg_slope
