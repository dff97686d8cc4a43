/*
 * Runs the Bollinger bands + RSI breakout strategy on the closes alone. The configuration is read
 * with BbRsi's defaults. There must be more closes than the longer of the two periods. The bands
 * and the RSI are computed over the whole series. Then each later bar is tested for a cross of the
 * lower band with a low RSI, or a cross of the upper band with a high RSI. DESCRIPTOR exposes the
 * runner, defaults and schema.
 */
#include "strategies/composite/bb_rsi.h"

#include <algorithm>
#include <string>

#include "indicators/momentum/rsi.h"
#include "indicators/volatility/bollinger_bands.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::composite::bb_rsi {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
using error::StrategyError;

struct BbRsi {
    using Config = types::configs::BbRsiConfig;
    static constexpr std::string_view config_description = "BB RSI Strategy configuration";
    static Config defaults() {
        return {.bbPeriod = 20, .bbStdDev = 2.0, .rsiPeriod = 14, .rsiOversold = 30.0, .rsiOverbought = 70.0};
    }
    static constexpr contract::Bound bounds[] = {{"bbPeriod", 5.0, 50.0, 1.0},
                                                 {"bbStdDev", 1.0, 3.0, 0.1},
                                                 {"rsiPeriod", 5.0, 30.0, 1.0},
                                                 {"rsiOversold", 10.0, 40.0, 5.0},
                                                 {"rsiOverbought", 60.0, 90.0, 5.0}};
};

}  // namespace

error::Result<registry::Signals> bb_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                         std::optional<json::Json> config) {
    auto read = contract::read_config<BbRsi>(std::move(config));
    if (!read) return std::unexpected(read.error());
    const std::uint32_t bb_period = *read->bbPeriod;
    const std::uint32_t rsi_period = *read->rsiPeriod;
    const double oversold = *read->rsiOversold;
    const double overbought = *read->rsiOverbought;

    const std::span<const double> closes = input.closes;
    const std::size_t n = closes.size();
    // With the defaults (20, 14), longest is 20, so at least 21 closes are needed and the failure
    // message reports 21.
    const std::size_t longest = std::max(bb_period, rsi_period);
    if (n <= longest)
        return std::unexpected(StrategyError::insufficient_data(
            "BB-RSI requires at least " + std::to_string(longest + 1) + " data points, got " + std::to_string(n)));

    auto bands = indicators_core::volatility::bollinger_bands::bb(
        closes, indicators_core::volatility::bollinger_bands::BBConfig{bb_period, *read->bbStdDev});
    // A band failure is wrapped as a StrategyError. The RSI call below has no error path.
    if (!bands) return std::unexpected(StrategyError(bands.error()));
    const auto rsi = indicators_core::momentum::rsi::rsi(closes, rsi_period);

    registry::Signals out(n, 0);
    // Bars 0 through longest keep 0; with the defaults the first bar tested is index 21.
    for (std::size_t i = longest + 1; i < n; ++i) {
        // The buy test runs first, so a bar that meets both rules buys. The RSI limits are
        // inclusive: an RSI of exactly 30 with oversold 30 still confirms, but a NaN RSI never
        // does.
        if (signals::crosses_above(closes, bands->lower, i) && rsi[i] <= oversold) out[i] = 1;
        else if (signals::crosses_below(closes, bands->upper, i) && rsi[i] >= overbought) out[i] = -1;
    }
    return out;
}

json::Json bb_rsi_strategy_defaults() { return contract::defaults_record<BbRsi>(); }

std::string_view bb_rsi_strategy_params_schema() { return contract::params_schema<BbRsi>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "bb_rsi_breakout",
    .name = "Bollinger Bands + RSI Breakout",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Bollinger Bands + RSI breakout confirmation",
    .run = bb_rsi_strategy_wrapped,
    .defaults = bb_rsi_strategy_defaults,
    .params_schema = bb_rsi_strategy_params_schema,
};

}  // namespace strategies_core::composite::bb_rsi
