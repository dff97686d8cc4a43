/*
 * Signals EMA crossovers confirmed by the rolling VWAP and the RSI midline. The config is read,
 * bars_of collects the series, and the close count is checked against max(emaSlowPeriod,
 * rsiPeriod). The fast EMA, slow EMA and RSI are computed before the series lengths are checked
 * and a 14-bar rolling VWAP is taken. A bar buys when the fast EMA crosses above the slow one, the
 * close is above the VWAP and the RSI is above 50; the mirror image sells. The first failing
 * step's error is returned, in that order.
 */
#include "strategies/composite/vwap_ema_rsi.h"

#include <algorithm>

#include "indicators/error.h"
#include "indicators/momentum/rsi.h"
#include "indicators/primitives.h"
#include "strategies/composite/confluence.h"
#include "strategies/composite/vwap_window.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::composite::vwap_ema_rsi {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
using error::StrategyError;

struct VwapEmaRsi {
    using Config = types::configs::VwapEmaRsiConfig;
    static constexpr std::string_view config_description = "VWAP EMA RSI Strategy configuration";
    static Config defaults() {
        return {.emaFastPeriod = 5, .emaSlowPeriod = 20, .rsiPeriod = 14, .rsiOversold = 30.0, .rsiOverbought = 70.0};
    }
    static constexpr contract::Bound bounds[] = {{"emaFastPeriod", 3.0, 20.0, 1.0},
                                                 {"emaSlowPeriod", 10.0, 50.0, 1.0},
                                                 {"rsiPeriod", 7.0, 21.0, 1.0},
                                                 {"rsiOversold", 20.0, 40.0, 1.0},
                                                 {"rsiOverbought", 60.0, 80.0, 1.0}};
};

// The EMA of the closes, or the EMA's error: a period of 0, then a non-finite close.
error::Result<indicators_core::Series> checked_ema(std::span<const double> closes, std::uint32_t period) {
    // Period 0 is tested before the closes, so a zero period reports invalid_period even when the
    // closes also hold a non-finite value.
    if (period == 0) return std::unexpected(StrategyError(indicators_core::error::IndicatorError::invalid_period(0)));
    if (auto f = contract::check_finite({closes})) return std::unexpected(*f);
    return indicators_core::internal::ema::ema_internal(closes, period);
}

}  // namespace

error::Result<registry::Signals> vwap_ema_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config) {
    auto cfg = contract::read_config<VwapEmaRsi>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());

    const vwap_window::Bars b = vwap_window::bars_of(input);
    const std::size_t n = b.closes.size();
    // With defaults, max(20, 14) = 20 closes are needed; the fast period takes no part in this
    // count.
    const std::uint64_t required = std::max<std::uint64_t>(*cfg->emaSlowPeriod, *cfg->rsiPeriod);
    if (n < required) return std::unexpected(confluence::too_short("VWAP EMA RSI", required, n));

    // Both EMAs pass the same finiteness check on the closes, and the fast one runs first, so a
    // bad close is reported from it.
    auto fast = checked_ema(b.closes, *cfg->emaFastPeriod);
    if (!fast) return std::unexpected(fast.error());
    auto slow = checked_ema(b.closes, *cfg->emaSlowPeriod);
    if (!slow) return std::unexpected(slow.error());
    const indicators_core::Series rsi = indicators_core::momentum::rsi::rsi(b.closes, *cfg->rsiPeriod);
    // The series lengths are checked only after the averages; the VWAP, which needs series of
    // one length, is taken after that check (it cannot fail, so the order shows nowhere).
    if (auto f = vwap_window::check_lengths(b)) return std::unexpected(*f);
    // The VWAP window is fixed at 14 bars, whatever the RSI or EMA periods are.
    const indicators_core::Series vwap = vwap_window::rolling_vwap(b, 14);

    // The RSI is compared with its midline; the configured levels play no part.
    registry::Signals out(n, 0);
    // With defaults the start bar is first_bar(19, n), one below the required count of 20; bars
    // before it stay 0.
    for (std::size_t i = confluence::first_bar(required == 0 ? 0 : required - 1, n); i < n; ++i) {
        const double close = b.closes[i];
        // All three tests are strict, so a close equal to the VWAP or an RSI of exactly 50 gives
        // no signal. NaN values fail every comparison and leave the bar at 0.
        if (signals::crosses_above(*fast, *slow, i) && close > vwap[i] && rsi[i] > 50.0) out[i] = 1;
        else if (signals::crosses_below(*fast, *slow, i) && close < vwap[i] && rsi[i] < 50.0) out[i] = -1;
    }
    return out;
}

json::Json vwap_ema_rsi_strategy_defaults() { return contract::defaults_record<VwapEmaRsi>(); }

std::string_view vwap_ema_rsi_strategy_params_schema() { return contract::params_schema<VwapEmaRsi>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "vwap_ema_rsi_trend",
    .name = "VWAP + EMA + RSI Trend",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "VWAP + EMA crossover + RSI (triple confluence)",
    .run = vwap_ema_rsi_strategy_wrapped,
    .defaults = vwap_ema_rsi_strategy_defaults,
    .params_schema = vwap_ema_rsi_strategy_params_schema,
};

}  // namespace strategies_core::composite::vwap_ema_rsi
