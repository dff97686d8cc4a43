/*
 * Signals bars where the close crosses the rolling VWAP and the MACD line crosses its signal line
 * in the same direction. After the config is read, bars_of gathers the series, and their lengths
 * are checked before the close count. A 14-bar VWAP and the MACD lines built from the three
 * configured periods are then computed and scanned bar by bar. Only bars that pass both crossing
 * tests get a nonzero signal.
 */
#include "strategies/composite/vwap_macd.h"

#include <algorithm>

#include "indicators/momentum/macd.h"
#include "strategies/composite/confluence.h"
#include "strategies/composite/vwap_window.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::composite::vwap_macd {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
namespace macd = indicators_core::momentum::macd;

struct VwapMacd {
    using Config = types::configs::VwapMacdConfig;
    static constexpr std::string_view config_description = "VWAP MACD Strategy configuration";
    static Config defaults() { return {.macdFastPeriod = 12, .macdSlowPeriod = 26, .macdSignalPeriod = 9}; }
    static constexpr contract::Bound bounds[] = {
        {"macdFastPeriod", 5.0, 20.0, 1.0}, {"macdSlowPeriod", 20.0, 50.0, 1.0}, {"macdSignalPeriod", 5.0, 20.0, 1.0}};
};

// The VWAP window of this strategy has no field of its own.
constexpr std::uint32_t VWAP_PERIOD = 14;

}  // namespace

error::Result<registry::Signals> vwap_macd_strategy_wrapped(const registry::StrategyInput& input,
                                                            std::optional<json::Json> config) {
    auto cfg = contract::read_config<VwapMacd>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());

    const vwap_window::Bars b = vwap_window::bars_of(input);
    if (auto f = vwap_window::check_lengths(b)) return std::unexpected(*f);
    const std::size_t n = b.closes.size();
    // With defaults, 26 + 9 = 35 outweighs the VWAP window of 14, so 35 closes are needed; the
    // fast period plays no part in this count.
    const std::uint64_t required =
        std::max<std::uint64_t>(confluence::plus(*cfg->macdSlowPeriod, *cfg->macdSignalPeriod), VWAP_PERIOD);
    if (n < required) return std::unexpected(confluence::too_short("VWAP MACD", required, n));

    const indicators_core::Series vwap = vwap_window::rolling_vwap(b, VWAP_PERIOD);
    auto lines =
        macd::macd(b.closes, macd::MACDConfig{cfg->macdFastPeriod, cfg->macdSlowPeriod, cfg->macdSignalPeriod});
    // The MACD's error is wrapped as a StrategyError after the VWAP has already been computed.
    if (!lines) return std::unexpected(error::StrategyError(lines.error()));

    registry::Signals out(n, 0);
    // required is at least 14, so required - 1 cannot wrap; with defaults the scan starts from
    // first_bar(34, n).
    for (std::size_t i = confluence::first_bar(required - 1, n); i < n; ++i) {
        // Both crossings must fall on bar i itself; a VWAP cross one bar before the MACD cross
        // gives nothing.
        if (signals::crosses_above(b.closes, vwap, i) && signals::crosses_above(lines->macd, lines->signal, i))
            out[i] = 1;
        else if (signals::crosses_below(b.closes, vwap, i) && signals::crosses_below(lines->macd, lines->signal, i))
            out[i] = -1;
    }
    return out;
}

json::Json vwap_macd_strategy_defaults() { return contract::defaults_record<VwapMacd>(); }

std::string_view vwap_macd_strategy_params_schema() { return contract::params_schema<VwapMacd>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "vwap_macd_momentum",
    .name = "VWAP + MACD Momentum",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "VWAP + MACD momentum",
    .run = vwap_macd_strategy_wrapped,
    .defaults = vwap_macd_strategy_defaults,
    .params_schema = vwap_macd_strategy_params_schema,
};

}  // namespace strategies_core::composite::vwap_macd
