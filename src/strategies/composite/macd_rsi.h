#pragma once
// MACD + RSI momentum: the MACD line crossing its signal line, confirmed by an RSI beyond its
// oversold (buy) or overbought (sell) level on the same bar.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// Shared by macd_rsi_momentum and rsi_macd_confirmation.
struct RsiMacdConfig {
    std::optional<std::uint32_t> rsiPeriod;         // default 14
    std::optional<double> rsiOversold;              // default 30.0
    std::optional<double> rsiOverbought;            // default 70.0
    std::optional<std::uint32_t> macdFastPeriod;    // default 12
    std::optional<std::uint32_t> macdSlowPeriod;    // default 26
    std::optional<std::uint32_t> macdSignalPeriod;  // default 9
    static constexpr auto json_table() {
        using C = RsiMacdConfig;
        return json::table<C>("RsiMacdConfig", {{"rsiPeriod", &C::rsiPeriod},
                                                {"rsiOversold", &C::rsiOversold},
                                                {"rsiOverbought", &C::rsiOverbought},
                                                {"macdFastPeriod", &C::macdFastPeriod},
                                                {"macdSlowPeriod", &C::macdSlowPeriod},
                                                {"macdSignalPeriod", &C::macdSignalPeriod}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::macd_rsi {

// Needs max(slow + signal, rsi period + 1) closes; fails with the MACD's own error (a period
// of 0, a non-finite close). No range is checked.
error::Result<registry::Signals> macd_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config);
json::Json macd_rsi_strategy_defaults();
std::string_view macd_rsi_strategy_params_schema();
// {"category", "default_timeframes", "description", "id", "name"}: the descriptor's own texts.
json::Json macd_rsi_strategy_metadata();

extern const registry::StrategyDescriptor DESCRIPTOR;

// What both MACD/RSI strategies share on a read record: the required length (InsufficientData
// "{what} requires at least {required} data points, got {n}"), the two indicators (in the
// order `macd_first` names; the signals are the same either way) and the rule, tested from
// bar `required` on.
error::Result<registry::Signals> macd_rsi_signals(std::span<const double> closes,
                                                  const types::configs::RsiMacdConfig& cfg, std::string_view what,
                                                  bool macd_first);
// The record's defaults, for both strategies.
types::configs::RsiMacdConfig rsi_macd_defaults();

}  // namespace strategies_core::composite::macd_rsi
