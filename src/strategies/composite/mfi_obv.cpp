/*
 * Produces MFI + OBV volume-flow signals. It reads the record and requires highs, lows, closes and
 * volumes of one length. It computes the money flow index over all four series and the on-balance
 * volume from closes and volumes, then compares each bar with the one before it. MfiObv gives the
 * contract helpers the record type, defaults and bounds.
 */
#include "strategies/composite/mfi_obv.h"

#include "indicators/volume/money_flow_index.h"
#include "indicators/volume/on_balance_volume.h"
#include "strategies/composite/confluence.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::composite::mfi_obv {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
namespace mfi = indicators_core::volume::mfi;

struct MfiObv {
    using Config = types::configs::MfiObvConfig;
    static constexpr std::string_view config_description = "MFI OBV Strategy configuration";
    // The initializer order follows the record's declaration order, where overbought comes before
    // oversold, because designated initializers must keep that order.
    static Config defaults() { return {.mfiPeriod = 14, .overbought = 80.0, .oversold = 20.0}; }
    static constexpr contract::Bound bounds[] = {
        {"mfiPeriod", 5.0, 30.0, 1.0}, {"oversold", 10.0, 30.0, 5.0}, {"overbought", 70.0, 90.0, 5.0}};
};

}  // namespace

error::Result<registry::Signals> mfi_obv_strategy_wrapped(const registry::StrategyInput& input,
                                                          std::optional<json::Json> config) {
    auto cfg = contract::read_config<MfiObv>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());

    const auto series =
        contract::equal_price_series(input, "Highs, lows, closes, and volumes arrays must have the same length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, highs, lows, volumes] = *series;
    const std::size_t n = closes.size();
    // With the default mfiPeriod of 14, this requires 15 closes.
    const std::uint64_t required = confluence::plus(*cfg->mfiPeriod, 1);
    if (n < required) return std::unexpected(confluence::too_short("MFI + OBV", required, n));

    const indicators_core::Series flow =
        mfi::mfi(highs, lows, closes, volumes, mfi::MFIConfig{.period = cfg->mfiPeriod, .priceSource = std::nullopt});
    const indicators_core::Series obv = indicators_core::volume::obv::obv(closes, volumes);

    const double oversold = *cfg->oversold, overbought = *cfg->overbought;
    registry::Signals out(n, 0);
    // Starts at bar 1 because each bar compares its OBV with the previous bar's; bar 0 stays 0.
    for (std::size_t i = 1; i < n; ++i) {
        // The OBV tests are strict, so an unchanged OBV gives no signal on that bar, whatever the
        // MFI does.
        if (obv[i] > obv[i - 1] && signals::crosses_above_level(flow, oversold, i)) out[i] = 1;
        else if (obv[i] < obv[i - 1] && signals::crosses_below_level(flow, overbought, i)) out[i] = -1;
    }
    return out;
}

json::Json mfi_obv_strategy_defaults() { return contract::defaults_record<MfiObv>(); }

std::string_view mfi_obv_strategy_params_schema() { return contract::params_schema<MfiObv>(); }

// Registers the run, defaults and schema functions under this id; no metadata function is set.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "mfi_obv_volume_flow",
    .name = "MFI + OBV Volume Flow",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Combines MFI (Money Flow Index) + OBV volume confirmation",
    .run = mfi_obv_strategy_wrapped,
    .defaults = mfi_obv_strategy_defaults,
    .params_schema = mfi_obv_strategy_params_schema,
};

}  // namespace strategies_core::composite::mfi_obv
