/*
 * Runs the OBV confirmation strategy. After the config and input checks it computes on-balance
 * volume from closes and volumes and rejects a line that holds non-finite values. It then smooths
 * the line with a simple moving average over the OBV period and signals where the line crosses
 * that average. Signals start at the larger of the two periods, and the descriptor exposes the
 * run, defaults and schema to the registry.
 */
#include "strategies/volume/obv_confirmation.h"

#include <algorithm>

#include "indicators/primitives.h"
#include "indicators/volume/on_balance_volume.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volume::obv_confirmation {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

struct ObvConfirmation {
    using Config = types::configs::ObvConfirmationConfig;
    static constexpr std::string_view config_description = "OBV Confirmation Strategy configuration";
    static Config defaults() { return {.obvPeriod = 10, .pricePeriod = 10}; }
    static constexpr contract::Bound bounds[] = {{"obvPeriod", 5.0, 50.0, 1.0}, {"pricePeriod", 5.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> obv_confirmation_strategy_wrapped(const registry::StrategyInput& input,
                                                                   std::optional<json::Json> config) {
    auto cfg = contract::read_config<ObvConfirmation>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const auto series = contract::equal_close_volume(input, "Closes and volumes must have equal length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, volumes] = *series;
    const std::uint32_t obv_period = *cfg->obvPeriod;
    const std::uint32_t price_period = *cfg->pricePeriod;
    if (auto failure = contract::check_range(obv_period, 5, 50, "OBV period must be between 5 and 50"))
        return std::unexpected(*failure);
    if (auto failure = contract::check_range(price_period, 5, 50, "Price period must be between 5 and 50"))
        return std::unexpected(*failure);
    // The price period computes nothing: it only lengthens the warm-up.
    const std::size_t warm_up = std::max(obv_period, price_period);
    const std::size_t n = closes.size();
    if (auto failure = contract::check_min_length(n, warm_up + 1, "Insufficient data for OBV Confirmation strategy"))
        return std::unexpected(*failure);

    const auto line = indicators_core::volume::obv::obv(closes, volumes);
    // This check comes before the average, so a non-finite OBV value ends the run with the check's
    // error instead of reaching the moving average or the crossing tests.
    if (auto failure = contract::check_finite({line})) return std::unexpected(*failure);
    const auto average = indicators_core::internal::sma::sma_internal(line, obv_period);
    registry::Signals out(n, 0);
    for (std::size_t i = warm_up; i < n; ++i) {
        // Both crossings compare the line with its average at bar i, and the buy test wins when
        // both hold.
        if (signals::crosses_above(line, average, i)) out[i] = 1;
        else if (signals::crosses_below(line, average, i)) out[i] = -1;
    }
    // Bars before the warm-up keep the signal 0.
    return out;
}

json::Json obv_confirmation_strategy_defaults() { return contract::defaults_record<ObvConfirmation>(); }

std::string_view obv_confirmation_strategy_params_schema() { return contract::params_schema<ObvConfirmation>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "obv_confirmation",
    .name = "OBV Confirmation",
    .category = "volume",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when OBV crosses above its SMA, sell signals when OBV crosses below its SMA",
    .run = obv_confirmation_strategy_wrapped,
    .defaults = obv_confirmation_strategy_defaults,
    .params_schema = obv_confirmation_strategy_params_schema,
};

}  // namespace strategies_core::volume::obv_confirmation
