/*
 * Signals where a short simple average of the closes crosses the VWAP. The wrapper reads the
 * configuration, range-checks supplied periods, gathers four equal-length series and requires as
 * many bars as the longer period. It refuses non-finite closes and computes both averages. From
 * the warm-up on, it tests each bar for a crossing of the average over the VWAP, running the
 * upward test first.
 */
#include "strategies/trend/sma_vwap_crossover.h"

#include <algorithm>

#include "indicators/primitives.h"
#include "indicators/volume/vwap.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::trend::sma_vwap_crossover {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
namespace vwap = indicators_core::volume::vwap;

struct SmaVwapCrossover {
    using Config = types::configs::SmaVwapCrossoverConfig;
    static constexpr std::string_view config_description = "SMA-VWAP Crossover configuration";
    static Config defaults() {
        return {.smaPeriod = 3, .vwapPeriod = 14, .priceSource = "hlc3", .anchored = true, .sessionLength = 1440};
    }
    // The table gives anchored a range of 0 to 1 in steps of 1. The runtime code checks none of
    // anchored, sessionLength or priceSource.
    static constexpr contract::Bound bounds[] = {{"smaPeriod", 2.0, 10.0, 1.0},
                                                 {"vwapPeriod", 5.0, 50.0, 1.0},
                                                 {"anchored", 0.0, 1.0, 1.0},
                                                 {"sessionLength", 60.0, 1440.0, 60.0}};
};

}  // namespace

error::Result<registry::Signals> sma_vwap_crossover_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<SmaVwapCrossover>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t sma_period = *cfg->smaPeriod, vwap_period = *cfg->vwapPeriod;
    // Only the two periods are checked, and only for a supplied configuration; the defaults 3 and
    // 14 are used as they stand.
    if (supplied) {
        if (auto f = contract::check_range(sma_period, 2, 100, "SMA period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(vwap_period, 2, 200, "VWAP period must be between 2 and 200"))
            return std::unexpected(*f);
    }

    const auto series = contract::equal_price_series(input, "All input arrays must have equal length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, highs, lows, volumes] = *series;
    const std::size_t n = closes.size();
    // With the defaults, warm_up is max(3, 14) = 14. Then 14 closes pass the length check but
    // yield all zeros, since the first tested bar is 14.
    const std::size_t warm_up = std::max(sma_period, vwap_period);
    if (auto f = contract::check_min_length(n, warm_up, "Insufficient data for SMA-VWAP crossover strategy"))
        return std::unexpected(*f);
    // Only the closes are checked for finite values; the highs, lows and volumes go to the VWAP
    // unchecked.
    if (auto f = contract::check_finite({closes})) return std::unexpected(*f);

    const indicators_core::Series average = indicators_core::internal::sma::sma_internal(closes, sma_period);
    // priceSource, anchored and sessionLength are passed through as read and shape only this
    // series.
    const indicators_core::Series weighted = vwap::vwap(highs, lows, closes, volumes,
                                                        vwap::VWAPConfig{.period = vwap_period,
                                                                         .priceSource = *cfg->priceSource,
                                                                         .anchored = *cfg->anchored,
                                                                         .sessionLength = *cfg->sessionLength});

    registry::Signals out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::int8_t s = 0;
        if (i >= warm_up) {  // the crossing tests give false past the end of either series
            // If both tests were true on a bar, it would give a buy, since the sell test runs only
            // when the buy test fails.
            if (signals::crosses_above(average, weighted, i)) s = 1;
            else if (signals::crosses_below(average, weighted, i)) s = -1;
        }
        out.push_back(s);
    }
    return out;
}

json::Json sma_vwap_crossover_strategy_defaults() { return contract::defaults_record<SmaVwapCrossover>(); }

std::string_view sma_vwap_crossover_strategy_params_schema() { return contract::params_schema<SmaVwapCrossover>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "sma_vwap_crossover",
    .name = "Sma Vwap Crossover",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when SMA crosses above VWAP and sell signals when SMA crosses below VWAP",
    .run = sma_vwap_crossover_strategy_wrapped,
    .defaults = sma_vwap_crossover_strategy_defaults,
    .params_schema = sma_vwap_crossover_strategy_params_schema,
};

}  // namespace strategies_core::trend::sma_vwap_crossover
