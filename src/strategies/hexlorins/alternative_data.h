#pragma once
// Alternative-data strategies: on-chain metrics and prediction-market quotes, alone or joined to
// price bars, one 0/1 signal per output position.
//
// alternative_data_strategy: the exchange-flow momentum and the odds momentum series paired by
// position; 1 where both lie strictly above their thresholds. One value per position of the
// longer series; positions beyond the shorter one hold 0.
//
// event_driven_strategy: 1 at bar i >= smaPeriod when the close lies strictly above the simple
// moving average of the closes and the largest prediction price quoted at or before the bar's
// time (0.0 when none) lies strictly above oddsThreshold.
//
// on_chain_confirmation_strategy: 1 at bar i >= slowEma when the fast EMA of the closes crosses
// above the slow one at i and the "exchangeNetflow" value as of the bar's time (0.0 when none)
// lies strictly below -netflowThreshold.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "factors/records.h"
#include "json/json.h"
#include "json/record.h"
#include "strategies/hexlorins/frame.h"

namespace strategies_core::hexlorins::strategies {

using factors_core::types::data::OnChainDataPoint;
using factors_core::types::data::PredictionMarketPoint;

struct AlternativeDataConfig {
    std::optional<double> exchangeThreshold;      // default 0.05
    std::optional<std::uint32_t> exchangePeriod;  // default 7 (days)
    std::optional<double> oddsThreshold;          // default 0.02
    std::optional<std::uint32_t> oddsPeriod;      // default 3 (steps)

    static constexpr auto json_table() {
        using C = AlternativeDataConfig;
        return json::table<C>("AlternativeDataConfig", {{"exchangeThreshold", &C::exchangeThreshold},
                                                        {"exchangePeriod", &C::exchangePeriod},
                                                        {"oddsThreshold", &C::oddsThreshold},
                                                        {"oddsPeriod", &C::oddsPeriod}});
    }
};

struct EventDrivenConfig {
    std::optional<double> oddsThreshold;     // default 0.7
    std::optional<std::uint32_t> smaPeriod;  // default 20

    static constexpr auto json_table() {
        using C = EventDrivenConfig;
        return json::table<C>("EventDrivenConfig",
                              {{"oddsThreshold", &C::oddsThreshold}, {"smaPeriod", &C::smaPeriod}});
    }
};

struct OnChainConfirmationConfig {
    std::optional<std::uint32_t> fastEma;    // default 12
    std::optional<std::uint32_t> slowEma;    // default 26
    std::optional<double> netflowThreshold;  // default 0.1

    static constexpr auto json_table() {
        using C = OnChainConfirmationConfig;
        return json::table<C>(
            "OnChainConfirmationConfig",
            {{"fastEma", &C::fastEma}, {"slowEma", &C::slowEma}, {"netflowThreshold", &C::netflowThreshold}});
    }
};

Signals alternative_data_strategy(std::span<const OnChainDataPoint> on_chain_data,
                                  std::span<const PredictionMarketPoint> prediction_data,
                                  const std::optional<AlternativeDataConfig>& config);
Signals event_driven_strategy(std::span<const PredictionMarketPoint> prediction_data, std::span<const Bar> prices,
                              const std::optional<EventDrivenConfig>& config);
Signals on_chain_confirmation_strategy(std::span<const OnChainDataPoint> on_chain_data, std::span<const Bar> prices,
                                       const std::optional<OnChainConfirmationConfig>& config);

json::Json alternative_data_strategy_metadata();
json::Json alternative_data_strategy_defaults();
json::Json event_driven_strategy_metadata();
json::Json event_driven_strategy_defaults();
json::Json on_chain_confirmation_strategy_metadata();
json::Json on_chain_confirmation_strategy_defaults();

}  // namespace strategies_core::hexlorins::strategies
