/*
 * Produces ROC OBV + RSI signals from closes and volumes. It reads the record, then checks the
 * length and the OBV lookback. It computes the RSI and the on-balance volume. A bar gets 1 when
 * the OBV rose over the lookback with the RSI at or below oversold, and -1 when it fell with the
 * RSI at or above overbought. RocObvRsi gives the contract helpers the record type, defaults and
 * bounds.
 */
#include "strategies/composite/roc_obv_rsi.h"

#include <algorithm>

#include "indicators/error.h"
#include "indicators/momentum/rsi.h"
#include "indicators/volume/on_balance_volume.h"
#include "strategies/composite/confluence.h"
#include "strategies/utils/contract.h"

namespace strategies_core::composite::roc_obv_rsi {
namespace {

namespace contract = utils::contract;
using error::StrategyError;

struct RocObvRsi {
    using Config = types::configs::RocObvRsiConfig;
    static constexpr std::string_view config_description = "ROC OBV RSI Strategy configuration";
    static Config defaults() {
        return {.obvRocPeriod = 3, .rsiPeriod = 14, .rsiOverbought = 70.0, .rsiOversold = 30.0};
    }
    static constexpr contract::Bound bounds[] = {{"obvRocPeriod", 1.0, 10.0, 1.0},
                                                 {"rsiPeriod", 5.0, 30.0, 1.0},
                                                 {"rsiOverbought", 60.0, 90.0, 5.0},
                                                 {"rsiOversold", 10.0, 40.0, 5.0}};
};

}  // namespace

error::Result<registry::Signals> roc_obv_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                              std::optional<json::Json> config) {
    auto cfg = contract::read_config<RocObvRsi>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());

    const auto series = contract::equal_close_volume(input, "Closes and volumes arrays must have the same length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, volumes] = *series;
    const std::size_t n = closes.size();
    const std::uint64_t period = *cfg->obvRocPeriod;
    // With the defaults, max(14 + 1, 3 + 1, 2) gives 15 closes; the floor of 2 only takes effect
    // when both periods are 0.
    const std::uint64_t required =
        std::max({confluence::plus(*cfg->rsiPeriod, 1), confluence::plus(period, 1), std::uint64_t{2}});
    if (n < required) return std::unexpected(confluence::too_short("ROC OBV + RSI", required, n));
    // This runs after the length check. A lookback of 0 would make every change zero and so give
    // no signal; it is reported as an invalid period instead.
    if (period == 0) return std::unexpected(StrategyError(indicators_core::error::IndicatorError::invalid_period(0)));

    const indicators_core::Series rsi = indicators_core::momentum::rsi::rsi(closes, *cfg->rsiPeriod);
    const indicators_core::Series obv = indicators_core::volume::obv::obv(closes, volumes);

    // The direction of the OBV over `period` bars is the sign of its change, not of a ratio to
    // the earlier value: a ratio turns the sign around whenever that value is negative (a rise
    // from -100 to -50 would read as a fall). Bars before a full period have no direction.
    const double oversold = *cfg->rsiOversold, overbought = *cfg->rsiOverbought;
    registry::Signals out(n, 0);
    // Bars before the lookback stay 0; with an obvRocPeriod of 3, bar 10 compares obv[10] with
    // obv[7].
    for (std::size_t i = static_cast<std::size_t>(period); i < n; ++i) {
        const double change = obv[i] - obv[i - period];
        // The RSI limits are inclusive while the change must be nonzero, so an OBV that ends the
        // lookback where it began never signals.
        if (change > 0.0 && rsi[i] <= oversold) out[i] = 1;
        else if (change < 0.0 && rsi[i] >= overbought) out[i] = -1;
    }
    return out;
}

json::Json roc_obv_rsi_strategy_defaults() { return contract::defaults_record<RocObvRsi>(); }

std::string_view roc_obv_rsi_strategy_params_schema() { return contract::params_schema<RocObvRsi>(); }

// Registers the run, defaults and schema functions under this id; no metadata function is set.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "roc_obv_rsi_momentum",
    .name = "ROC OBV + RSI Momentum",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Complex: ROC of OBV + RSI",
    .run = roc_obv_rsi_strategy_wrapped,
    .defaults = roc_obv_rsi_strategy_defaults,
    .params_schema = roc_obv_rsi_strategy_params_schema,
};

}  // namespace strategies_core::composite::roc_obv_rsi
