/*
 * Runs the MACD/RSI confluence from macd_rsi over the closes alone, under its own registry entry.
 * The config is read against the RsiMacd table, then macd_rsi_signals does all the work with the
 * label "RSI MACD" and a false flag. The input's highs, lows and volumes are never read here.
 */
#include "strategies/composite/rsi_macd.h"

#include "strategies/utils/contract.h"

namespace strategies_core::composite::rsi_macd {
namespace {

namespace contract = utils::contract;

struct RsiMacd {
    using Config = types::configs::RsiMacdConfig;
    static constexpr std::string_view config_description = "RSI MACD Strategy configuration";
    // Defaults are borrowed from macd_rsi, so changing rsi_macd_defaults there changes this
    // strategy's defaults too.
    static Config defaults() { return macd_rsi::rsi_macd_defaults(); }
    static constexpr contract::Bound bounds[] = {
        {"rsiPeriod", 5.0, 30.0, 1.0},      {"rsiOversold", 10.0, 40.0, 5.0},    {"rsiOverbought", 60.0, 90.0, 5.0},
        {"macdFastPeriod", 5.0, 20.0, 1.0}, {"macdSlowPeriod", 20.0, 50.0, 1.0}, {"macdSignalPeriod", 5.0, 20.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> rsi_macd_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config) {
    auto cfg = contract::read_config<RsiMacd>(std::move(config));
    // A config error returns before any series is read.
    if (!cfg) return std::unexpected(cfg.error());
    return macd_rsi::macd_rsi_signals(input.closes, *cfg, "RSI MACD", false);
}

json::Json rsi_macd_strategy_defaults() { return contract::defaults_record<RsiMacd>(); }

std::string_view rsi_macd_strategy_params_schema() { return contract::params_schema<RsiMacd>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "rsi_macd_confirmation",
    .name = "RSI + MACD Confirmation",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "RSI + MACD confirmation",
    .run = rsi_macd_strategy_wrapped,
    .defaults = rsi_macd_strategy_defaults,
    .params_schema = rsi_macd_strategy_params_schema,
};

}  // namespace strategies_core::composite::rsi_macd
