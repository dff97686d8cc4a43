/*
 * Computes the MACD + RSI momentum signals. The wrapped entry reads an RsiMacdConfig through the
 * MacdRsi traits and hands the closes to macd_rsi_signals. That function checks the length, builds
 * the MACD lines and the RSI, and marks each bar from the required length on. rsi_macd_defaults
 * supplies the same default record to both MACD/RSI strategies, and the descriptor publishes the
 * run, defaults, schema and metadata functions.
 */
#include "strategies/composite/macd_rsi.h"

#include <algorithm>

#include "indicators/momentum/macd.h"
#include "indicators/momentum/rsi.h"
#include "strategies/composite/confluence.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::composite::macd_rsi {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
namespace macd = indicators_core::momentum::macd;

struct MacdRsi {
    using Config = types::configs::RsiMacdConfig;
    static constexpr std::string_view config_description = "RSI MACD Strategy configuration";
    // Defaults come from the shared function, so every strategy that reads this record starts from
    // identical values.
    static Config defaults() { return rsi_macd_defaults(); }
    static constexpr contract::Bound bounds[] = {
        {"macdFastPeriod", 5.0, 20.0, 1.0}, {"macdSlowPeriod", 20.0, 50.0, 1.0}, {"macdSignalPeriod", 5.0, 20.0, 1.0},
        {"rsiPeriod", 5.0, 30.0, 1.0},      {"rsiOversold", 10.0, 40.0, 5.0},    {"rsiOverbought", 60.0, 90.0, 5.0}};
};

}  // namespace

types::configs::RsiMacdConfig rsi_macd_defaults() {
    return {.rsiPeriod = 14,
            .rsiOversold = 30.0,
            .rsiOverbought = 70.0,
            .macdFastPeriod = 12,
            .macdSlowPeriod = 26,
            .macdSignalPeriod = 9};
}

error::Result<registry::Signals> macd_rsi_signals(std::span<const double> closes,
                                                  const types::configs::RsiMacdConfig& cfg, std::string_view what,
                                                  bool macd_first) {
    const std::size_t n = closes.size();
    // With the defaults, max(26 + 9, 14 + 1) = max(35, 15) gives 35 closes.
    const std::uint64_t required =
        std::max(confluence::plus(*cfg.macdSlowPeriod, *cfg.macdSignalPeriod), confluence::plus(*cfg.rsiPeriod, 1));
    if (n < required) return std::unexpected(confluence::too_short(what, required, n));

    const macd::MACDConfig periods{cfg.macdFastPeriod, cfg.macdSlowPeriod, cfg.macdSignalPeriod};
    // Stays empty until one of the two branches below fills it; both branches are reached before
    // the loop reads it, unless the MACD fails.
    indicators_core::Series rsi;
    if (!macd_first) rsi = indicators_core::momentum::rsi::rsi(closes, *cfg.rsiPeriod);
    auto lines = macd::macd(closes, periods);
    // A MACD failure returns before any signal is built; the RSI has already been computed only
    // when macd_first is false.
    if (!lines) return std::unexpected(error::StrategyError(lines.error()));
    if (macd_first) rsi = indicators_core::momentum::rsi::rsi(closes, *cfg.rsiPeriod);

    const double oversold = *cfg.rsiOversold, overbought = *cfg.rsiOverbought;
    registry::Signals out(n, 0);
    for (std::size_t i = confluence::first_bar(required, n); i < n; ++i) {
        // The RSI tests are strict: with the default levels, an RSI of exactly 30 does not confirm
        // a buy, nor one of exactly 70 a sell.
        if (signals::crosses_above(lines->macd, lines->signal, i) && rsi[i] < oversold) out[i] = 1;
        else if (signals::crosses_below(lines->macd, lines->signal, i) && rsi[i] > overbought) out[i] = -1;
    }
    return out;
}

error::Result<registry::Signals> macd_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config) {
    auto cfg = contract::read_config<MacdRsi>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // This strategy always computes the MACD first and reports a length error under the name "MACD
    // + RSI".
    return macd_rsi_signals(input.closes, *cfg, "MACD + RSI", true);
}

json::Json macd_rsi_strategy_defaults() { return contract::defaults_record<MacdRsi>(); }

std::string_view macd_rsi_strategy_params_schema() { return contract::params_schema<MacdRsi>(); }

// The descriptor's own texts, as a record the registry view reads back.
json::Json macd_rsi_strategy_metadata() { return registry::descriptor_record(DESCRIPTOR); }

// Sets a metadata function in addition to the run, defaults and schema functions.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "macd_rsi_momentum",
    .name = "MACD + RSI Momentum",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "MACD + RSI momentum confirmation",
    .run = macd_rsi_strategy_wrapped,
    .defaults = macd_rsi_strategy_defaults,
    .params_schema = macd_rsi_strategy_params_schema,
    .metadata = macd_rsi_strategy_metadata,
};

}  // namespace strategies_core::composite::macd_rsi
