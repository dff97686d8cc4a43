/*
 * Produces MACD + stochastic confirmation signals. It reads the record, takes closes with highs
 * and lows of matching length and checks the length. It then builds the MACD lines from the closes
 * and the stochastic oscillator from all three series. A bar gets 1 when the MACD crosses above
 * its signal with %K under oversold, -1 in the mirror case with %K over overbought, else 0.
 * MacdStochastic gives the contract helpers the record type, defaults and bounds.
 */
#include "strategies/composite/macd_stochastic.h"

#include <algorithm>
#include <string>

#include "indicators/momentum/macd.h"
#include "indicators/momentum/stochastic.h"
#include "strategies/composite/confluence.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::composite::macd_stochastic {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
namespace macd = indicators_core::momentum::macd;
namespace stoch = indicators_core::momentum::stochastic_oscillator;
using error::StrategyError;

struct MacdStochastic {
    using Config = types::configs::MacdStochasticConfig;
    static constexpr std::string_view config_description = "MACD Stochastic Strategy configuration";
    static Config defaults() {
        return {.fastPeriod = 12,
                .slowPeriod = 26,
                .signalPeriod = 9,
                .kPeriod = 14,
                .dPeriod = 3,
                .oversold = 20.0,
                .overbought = 80.0};
    }
    // Each bound is name, low, high and step; here the oversold and overbought levels step by 1.
    static constexpr contract::Bound bounds[] = {{"fastPeriod", 5.0, 20.0, 1.0},   {"slowPeriod", 20.0, 50.0, 1.0},
                                                 {"signalPeriod", 5.0, 20.0, 1.0}, {"kPeriod", 5.0, 20.0, 1.0},
                                                 {"dPeriod", 2.0, 10.0, 1.0},      {"oversold", 10.0, 30.0, 1.0},
                                                 {"overbought", 70.0, 90.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> macd_stochastic_strategy_wrapped(const registry::StrategyInput& input,
                                                                  std::optional<json::Json> config) {
    auto cfg = contract::read_config<MacdStochastic>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());

    // Pairs the highs and lows with the closes, and fails when their lengths differ.
    const auto series = confluence::high_low_close(input);
    if (!series) return std::unexpected(series.error());
    const auto [closes, highs, lows] = *series;
    const std::size_t n = closes.size();
    // The +1 is added after the k + d sum; with the defaults, max(26 + 9, 14 + 3 + 1) = max(35,
    // 18) gives 35 closes.
    const std::uint64_t required = std::max(confluence::plus(*cfg->slowPeriod, *cfg->signalPeriod),
                                            confluence::plus(*cfg->kPeriod, *cfg->dPeriod) + 1);
    // Unlike the too_short messages used elsewhere, this text does not report how many closes were
    // given.
    if (n < required)
        return std::unexpected(StrategyError::insufficient_data("MACD Stochastic requires at least " +
                                                                std::to_string(required) + " data points"));

    auto lines = macd::macd(closes, macd::MACDConfig{cfg->fastPeriod, cfg->slowPeriod, cfg->signalPeriod});
    // A MACD error, such as a zero period, ends the run before the stochastic oscillator is
    // computed.
    if (!lines) return std::unexpected(StrategyError(lines.error()));
    // Only the %K line is read below; the %D line is not used by the rule.
    const stoch::StochResult st =
        stoch::stochastic_oscillator(highs, lows, closes, stoch::StochConfig{cfg->kPeriod, cfg->dPeriod});

    // No warm-up of its own: bars before the lines have values give 0 through NaN.
    const double oversold = *cfg->oversold, overbought = *cfg->overbought;
    registry::Signals out(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        // Both %K tests are strict, so with the defaults a %K of exactly 20 or 80 confirms
        // nothing.
        if (signals::crosses_above(lines->macd, lines->signal, i) && st.k[i] < oversold) out[i] = 1;
        else if (signals::crosses_below(lines->macd, lines->signal, i) && st.k[i] > overbought) out[i] = -1;
    }
    return out;
}

json::Json macd_stochastic_strategy_defaults() { return contract::defaults_record<MacdStochastic>(); }

std::string_view macd_stochastic_strategy_params_schema() { return contract::params_schema<MacdStochastic>(); }

// Registers the run, defaults and schema functions under this id; no metadata function is set.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "macd_stochastic_confirmation",
    .name = "MACD + Stochastic Confirmation",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "MACD + Stochastic confirmation",
    .run = macd_stochastic_strategy_wrapped,
    .defaults = macd_stochastic_strategy_defaults,
    .params_schema = macd_stochastic_strategy_params_schema,
};

}  // namespace strategies_core::composite::macd_stochastic
