/*
 * Runs the ADX + RSI strategy. The configuration is read with AdxRsi's defaults, and the highs,
 * lows and closes are taken through the shared length check. The series must meet a minimum
 * length. Then the ADX and RSI series are computed once, and every bar from 2 * adxPeriod on is
 * tested against the trend threshold and the two RSI levels. DESCRIPTOR ties the runner to the
 * defaults and schema functions built from the same traits struct.
 */
#include "strategies/composite/adx_rsi.h"

#include <algorithm>
#include <string>

#include "indicators/momentum/rsi.h"
#include "indicators/trend/adx.h"
#include "strategies/composite/confluence.h"
#include "strategies/utils/contract.h"

namespace strategies_core::composite::adx_rsi {
namespace {

namespace contract = utils::contract;
using error::StrategyError;

struct AdxRsi {
    using Config = types::configs::AdxRsiConfig;
    static constexpr std::string_view config_description = "ADX RSI Strategy configuration";
    static Config defaults() {
        return {.adxPeriod = 14, .trendThreshold = 25.0, .rsiPeriod = 14, .oversold = 30.0, .overbought = 70.0};
    }
    static constexpr contract::Bound bounds[] = {{"adxPeriod", 5.0, 30.0, 1.0},
                                                 {"trendThreshold", 20.0, 40.0, 1.0},
                                                 {"rsiPeriod", 5.0, 30.0, 1.0},
                                                 {"oversold", 10.0, 40.0, 5.0},
                                                 {"overbought", 60.0, 90.0, 5.0}};
};

}  // namespace

error::Result<registry::Signals> adx_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                          std::optional<json::Json> config) {
    auto read = contract::read_config<AdxRsi>(std::move(config));
    if (!read) return std::unexpected(read.error());
    // Each optional is dereferenced without a check, so the successful result of read_config must
    // have all five fields set.
    const std::uint32_t adx_period = *read->adxPeriod;
    const std::uint32_t rsi_period = *read->rsiPeriod;
    const double threshold = *read->trendThreshold;
    const double oversold = *read->oversold;
    const double overbought = *read->overbought;

    const auto series = confluence::high_low_close(input);
    if (!series) return std::unexpected(series.error());
    const auto [closes, highs, lows] = *series;
    const std::size_t n = closes.size();
    // The ADX needs two periods to settle; 64-bit, so no period wraps the count.
    const std::size_t first_bar = 2 * std::size_t{adx_period};
    // With the defaults (14, 14), first_bar is 28 and rsiPeriod + 1 is 15, so 28 closes are
    // needed. With adxPeriod 5 and rsiPeriod 30, the count is max(10, 31) = 31.
    const std::size_t required = std::max(first_bar, std::size_t{rsi_period} + 1);
    if (n < required) return std::unexpected(confluence::too_short("ADX + RSI", required, n));

    namespace adx = indicators_core::trend::adx;
    auto trend = adx::adx(highs, lows, closes, adx::ADXConfig{adx_period});
    // An ADX failure is wrapped as a StrategyError, so callers see a single error type.
    if (!trend) return std::unexpected(StrategyError(trend.error()));
    const auto rsi = indicators_core::momentum::rsi::rsi(closes, rsi_period);

    registry::Signals out(n, 0);
    // Because n >= required >= first_bar, the loop may run zero times when n equals first_bar,
    // which leaves every signal at 0.
    for (std::size_t i = first_bar; i < n; ++i) {
        // Level tests: the strength of the trend counts, not its direction.
        const double a = trend->adx[i];
        const double r = rsi[i];
        // Both rules need a strictly above the threshold. With a threshold of 25 and a = 30, r =
        // 25 buys and r = 75 sells, while a = 25 gives 0. A NaN in either series fails every
        // comparison and leaves 0.
        if (a > threshold && r < oversold) out[i] = 1;
        else if (a > threshold && r > overbought) out[i] = -1;
    }
    return out;
}

json::Json adx_rsi_strategy_defaults() { return contract::defaults_record<AdxRsi>(); }

std::string_view adx_rsi_strategy_params_schema() { return contract::params_schema<AdxRsi>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "adx_rsi_trend_momentum",
    .name = "ADX + RSI Trend Momentum",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Combine ADX trend + RSI momentum",
    .run = adx_rsi_strategy_wrapped,
    .defaults = adx_rsi_strategy_defaults,
    .params_schema = adx_rsi_strategy_params_schema,
};

}  // namespace strategies_core::composite::adx_rsi
