/*
 * Runs the RSI level-cross rule with the Rsi record declared in the header. Every run, supplied or
 * defaulted, checks the period and both levels, then the length of the closes. The RSI of the
 * closes then goes to the shared leaving-extremes rule. Nothing here requires oversold to lie
 * below overbought.
 */
#include "strategies/momentum/rsi.h"

#include "indicators/momentum/rsi.h"
#include "strategies/momentum/level_cross.h"
#include "strategies/utils/contract.h"

namespace strategies_core::momentum::rsi {
namespace {

namespace contract = utils::contract;
using error::StrategyError;

}  // namespace

error::Result<registry::Signals> rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config) {
    // There is no supplied flag, so the defaults go through the same checks below, and they pass.
    auto read = contract::read_config<Rsi>(std::move(config));
    if (!read) return std::unexpected(read.error());
    const std::uint32_t period = *read->period;
    const double oversold = *read->oversold;
    const double overbought = *read->overbought;

    // The checks run in this order and the first failure is returned. Period 1 reports "at least
    // 2" before any level is looked at, and oversold 120 with overbought -5 reports only the
    // oversold text.
    if (period < 2) return std::unexpected(StrategyError::validation("RSI period must be at least 2"));
    if (period > 100) return std::unexpected(StrategyError::validation("RSI period must be at most 100"));
    // Each level is checked against 0 and 100 on its own, so 80 oversold with 20 overbought
    // passes.
    if (oversold < 0.0) return std::unexpected(StrategyError::validation("RSI oversold threshold must be at least 0"));
    if (oversold > 100.0)
        return std::unexpected(StrategyError::validation("RSI oversold threshold must be at most 100"));
    if (overbought < 0.0)
        return std::unexpected(StrategyError::validation("RSI overbought threshold must be at least 0"));
    if (overbought > 100.0)
        return std::unexpected(StrategyError::validation("RSI overbought threshold must be at most 100"));

    const auto& closes = input.closes;
    // The period is widened to size_t before adding one. For example, period 14 needs 15 closes.
    if (auto f =
            contract::check_min_length(closes.size(), std::size_t{period} + 1, "Insufficient data for RSI strategy"))
        return std::unexpected(std::move(*f));

    const auto r = indicators_core::momentum::rsi::rsi(closes, period);
    // A buy is a climb up through oversold, a sell a fall down through overbought. Bar 0 and bars
    // past the RSI's end give 0, and there is one signal per close.
    return level_cross::leaving_extremes(r, closes.size(), oversold, overbought);
}

json::Json rsi_strategy_defaults() { return contract::defaults_record<Rsi>(); }

std::string_view rsi_strategy_params_schema() { return contract::params_schema<Rsi>(); }

// The description states the leaving-extremes reading used by the run.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "rsi",
    .name = "RSI Momentum Strategy",
    .category = "momentum",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when RSI crosses above oversold level and sell signals when RSI crosses "
        "below overbought level",
    .run = rsi_strategy_wrapped,
    .defaults = rsi_strategy_defaults,
    .params_schema = rsi_strategy_params_schema,
};

}  // namespace strategies_core::momentum::rsi
