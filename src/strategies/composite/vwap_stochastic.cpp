/*
 * Turns bar series into buy (1), sell (-1) or flat (0) signals when the close crosses a rolling
 * VWAP and stochastic %K confirms the move. The run function reads the config against
 * VwapStochastic's defaults and bounds. It then checks the series lengths and the bar count,
 * computes both indicators once and scans bar by bar. DESCRIPTOR ties the run, defaults and schema
 * functions under one registry id.
 */
#include "strategies/composite/vwap_stochastic.h"

#include <algorithm>

#include "indicators/momentum/stochastic.h"
#include "strategies/composite/confluence.h"
#include "strategies/composite/vwap_window.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::composite::vwap_stochastic {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
namespace stoch = indicators_core::momentum::stochastic_oscillator;

struct VwapStochastic {
    using Config = types::configs::VwapStochasticConfig;
    static constexpr std::string_view config_description = "VWAP Stochastic Strategy configuration";
    static Config defaults() {
        return {.vwapPeriod = 14, .kPeriod = 14, .dPeriod = 3, .oversold = 20.0, .overbought = 80.0};
    }
    static constexpr contract::Bound bounds[] = {{"vwapPeriod", 5.0, 50.0, 1.0},
                                                 {"kPeriod", 5.0, 20.0, 1.0},
                                                 {"dPeriod", 2.0, 10.0, 1.0},
                                                 {"oversold", 10.0, 30.0, 1.0},
                                                 {"overbought", 70.0, 90.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> vwap_stochastic_strategy_wrapped(const registry::StrategyInput& input,
                                                                  std::optional<json::Json> config) {
    // Every field is dereferenced below, so a successful read must leave all five set; a failed
    // read is passed on unchanged.
    auto cfg = contract::read_config<VwapStochastic>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());

    const vwap_window::Bars b = vwap_window::bars_of(input);
    if (auto f = vwap_window::check_lengths(b)) return std::unexpected(*f);
    const std::size_t n = b.closes.size();
    const std::uint64_t required =
        std::max<std::uint64_t>(confluence::plus(*cfg->kPeriod, *cfg->dPeriod), *cfg->vwapPeriod);
    if (n < required) return std::unexpected(confluence::too_short("VWAP Stochastic", required, n));

    const indicators_core::Series vwap = vwap_window::rolling_vwap(b, *cfg->vwapPeriod);
    const stoch::StochResult st =
        stoch::stochastic_oscillator(b.highs, b.lows, b.closes, stoch::StochConfig{cfg->kPeriod, cfg->dPeriod});

    const double oversold = *cfg->oversold, overbought = *cfg->overbought;
    registry::Signals out(n, 0);
    // Bars before first_bar stay 0. A bar takes at most one signal: the buy test runs first and
    // the sell test only when it fails, and %K must lie strictly beyond its level.
    for (std::size_t i = confluence::first_bar(required, n); i < n; ++i) {
        if (signals::crosses_above(b.closes, vwap, i) && st.k[i] < oversold) out[i] = 1;
        else if (signals::crosses_below(b.closes, vwap, i) && st.k[i] > overbought) out[i] = -1;
    }
    return out;
}

json::Json vwap_stochastic_strategy_defaults() { return contract::defaults_record<VwapStochastic>(); }

std::string_view vwap_stochastic_strategy_params_schema() { return contract::params_schema<VwapStochastic>(); }

// constinit makes the descriptor constant-initialized, so it is ready before any dynamic
// initializer that looks it up.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "vwap_stochastic_confirmation",
    .name = "VWAP + Stochastic Confirmation",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "VWAP + Stochastic confirmation",
    .run = vwap_stochastic_strategy_wrapped,
    .defaults = vwap_stochastic_strategy_defaults,
    .params_schema = vwap_stochastic_strategy_params_schema,
};

}  // namespace strategies_core::composite::vwap_stochastic
