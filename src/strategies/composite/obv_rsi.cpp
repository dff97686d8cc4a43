/*
 * Produces OBV + RSI signals from closes and volumes. It reuses the RSI strategy's record type,
 * defaults and schema, so this strategy accepts exactly the RSI strategy's parameters. After the
 * length check it computes the RSI and the on-balance volume. Each bar is then marked by the RSI
 * level and by the OBV's change from the bar before.
 */
#include "strategies/composite/obv_rsi.h"

#include "indicators/momentum/rsi.h"
#include "indicators/volume/on_balance_volume.h"
#include "strategies/composite/confluence.h"
#include "strategies/utils/contract.h"

namespace strategies_core::composite::obv_rsi {
namespace {

namespace contract = utils::contract;
using momentum::rsi::Rsi;

}  // namespace

error::Result<registry::Signals> obv_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                          std::optional<json::Json> config) {
    // Reads the config with the RSI strategy's traits, so its period, oversold and overbought
    // fields are the ones used below.
    auto cfg = contract::read_config<Rsi>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());

    const auto series = contract::equal_close_volume(input, "Closes and volumes arrays must have the same length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, volumes] = *series;
    const std::size_t n = closes.size();
    // A period of 14 requires 15 closes.
    const std::uint64_t required = confluence::plus(*cfg->period, 1);
    if (n < required) return std::unexpected(confluence::too_short("OBV + RSI", required, n));

    const indicators_core::Series rsi = indicators_core::momentum::rsi::rsi(closes, *cfg->period);
    const indicators_core::Series obv = indicators_core::volume::obv::obv(closes, volumes);

    const double oversold = *cfg->oversold, overbought = *cfg->overbought;
    registry::Signals out(n, 0);
    // Bar 0 has no previous OBV, so it stays 0.
    for (std::size_t i = 1; i < n; ++i) {
        // The RSI limits are inclusive while the OBV change must be strict: an RSI exactly at
        // oversold with a rising OBV buys.
        if (rsi[i] <= oversold && obv[i] > obv[i - 1]) out[i] = 1;
        else if (rsi[i] >= overbought && obv[i] < obv[i - 1]) out[i] = -1;
    }
    return out;
}

// The record, its defaults and its schema text are the RSI strategy's.
json::Json obv_rsi_strategy_defaults() { return momentum::rsi::rsi_strategy_defaults(); }

std::string_view obv_rsi_strategy_params_schema() { return momentum::rsi::rsi_strategy_params_schema(); }

// Registers the run, defaults and schema functions under this id; no metadata function is set.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "obv_rsi_volume_confirmation",
    .name = "OBV + RSI Volume Confirmation",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Combine OBV + RSI confirmation",
    .run = obv_rsi_strategy_wrapped,
    .defaults = obv_rsi_strategy_defaults,
    .params_schema = obv_rsi_strategy_params_schema,
};

}  // namespace strategies_core::composite::obv_rsi
