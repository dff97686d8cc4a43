/*
 * Signals the close crossing the rolling VWAP while the RSI sits at an extreme. A cross above buys
 * with the RSI at or below oversold, and a cross below sells with it at or above overbought. The
 * config is read, bars_of gathers the series, and the lengths are checked before the close count
 * is checked against max(vwapPeriod, rsiPeriod). The VWAP with the configured window and the RSI
 * are then computed and scanned.
 */
#include "strategies/composite/vwap_rsi.h"

#include <algorithm>

#include "indicators/momentum/rsi.h"
#include "strategies/composite/confluence.h"
#include "strategies/composite/vwap_window.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::composite::vwap_rsi {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

struct VwapRsi {
    using Config = types::configs::VwapRsiConfig;
    static constexpr std::string_view config_description = "VWAP RSI Strategy configuration";
    static Config defaults() { return {.vwapPeriod = 14, .rsiPeriod = 14, .oversold = 30.0, .overbought = 70.0}; }
    static constexpr contract::Bound bounds[] = {{"vwapPeriod", 5.0, 50.0, 1.0},
                                                 {"rsiPeriod", 7.0, 21.0, 1.0},
                                                 {"oversold", 20.0, 40.0, 1.0},
                                                 {"overbought", 60.0, 80.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> vwap_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config) {
    auto cfg = contract::read_config<VwapRsi>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());

    const vwap_window::Bars b = vwap_window::bars_of(input);
    if (auto f = vwap_window::check_lengths(b)) return std::unexpected(*f);
    const std::size_t n = b.closes.size();
    // With defaults both periods are 14, so 14 closes are needed.
    const std::uint64_t required = std::max<std::uint64_t>(*cfg->vwapPeriod, *cfg->rsiPeriod);
    if (n < required) return std::unexpected(confluence::too_short("VWAP + RSI", required, n));

    // Unlike VWAP + MACD, the VWAP window here comes from vwapPeriod.
    const indicators_core::Series vwap = vwap_window::rolling_vwap(b, *cfg->vwapPeriod);
    const indicators_core::Series rsi = indicators_core::momentum::rsi::rsi(b.closes, *cfg->rsiPeriod);

    const double oversold = *cfg->oversold, overbought = *cfg->overbought;
    registry::Signals out(n, 0);
    // The scan starts from first_bar(required, n), for example first_bar(14, n) with defaults;
    // bars before it stay 0.
    for (std::size_t i = confluence::first_bar(required, n); i < n; ++i) {
        // These thresholds are inclusive, unlike the strict midline tests of VWAP + EMA + RSI. A
        // NaN RSI fails both and leaves the bar at 0.
        if (signals::crosses_above(b.closes, vwap, i) && rsi[i] <= oversold) out[i] = 1;
        else if (signals::crosses_below(b.closes, vwap, i) && rsi[i] >= overbought) out[i] = -1;
    }
    return out;
}

json::Json vwap_rsi_strategy_defaults() { return contract::defaults_record<VwapRsi>(); }

std::string_view vwap_rsi_strategy_params_schema() { return contract::params_schema<VwapRsi>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "vwap_rsi_breakout",
    .name = "VWAP + RSI Breakout",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Combine VWAP + RSI breakout",
    .run = vwap_rsi_strategy_wrapped,
    .defaults = vwap_rsi_strategy_defaults,
    .params_schema = vwap_rsi_strategy_params_schema,
};

}  // namespace strategies_core::composite::vwap_rsi
