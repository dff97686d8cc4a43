/*
 * Turns OHLCV bars into one buy, sell or hold signal per bar by comparing each close with a
 * session VWAP. The local VolumeWeightedAveragePrice struct holds the config type, description,
 * defaults and bounds, and the contract templates use it to read the config, produce the defaults
 * record and build the parameter schema. The run validates the four series and the period,
 * computes the VWAP over the whole input, then scans for crossings. DESCRIPTOR binds the three
 * entry points under the strategy id for the registry.
 */
#include "strategies/volume/volume_weighted_average_price.h"

#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"
#include "strategies/volume/session_vwap.h"

namespace strategies_core::volume::volume_weighted_average_price {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

// A trait bundle with no state: contract::read_config, defaults_record and params_schema are
// instantiated on it, so a change to any member changes all three.
struct VolumeWeightedAveragePrice {
    using Config = types::configs::VolumeWeightedAveragePriceConfig;
    static constexpr std::string_view config_description = "Volume Weighted Average Price Strategy configuration";
    // A config that omits period is expected to end up with this 14, since the run dereferences
    // period without a check.
    static Config defaults() { return {.period = 14}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> volume_weighted_average_price_strategy_wrapped(const registry::StrategyInput& input,
                                                                                std::optional<json::Json> config) {
    // A config error comes back unchanged, so the caller sees the reader's own message.
    auto cfg = contract::read_config<VolumeWeightedAveragePrice>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // Closes are used as given, while highs, lows and volumes each go through series_or_closes
    // before the length check.
    const std::span<const double> closes = input.closes;
    const auto highs = contract::series_or_closes(input.highs, input);
    const auto lows = contract::series_or_closes(input.lows, input);
    const auto volumes = contract::series_or_closes(input.volumes, input);
    // Series of another length have no VWAP to compare with: refused rather than answered
    // with signals that only look like "no crossing".
    if (auto failure =
            contract::check_equal_lengths({closes, highs, lows, volumes}, "All input arrays must have equal length"))
        return std::unexpected(*failure);
    // Dereferenced directly, so this relies on read_config always leaving period set.
    const std::uint32_t period = *cfg->period;
    // The run accepts 2..100 here, independent of the bounds published in the schema. For example,
    // a period of 1 is refused with this message before any length check.
    if (auto failure = contract::check_range(period, 2, 100, "VWAP period must be between 2 and 100"))
        return std::unexpected(*failure);
    const std::size_t n = closes.size();
    // As many bars as the period pass (and then carry no signal).
    if (auto failure =
            contract::check_min_length(n, period, "Insufficient data for Volume Weighted Average Price strategy"))
        return std::unexpected(*failure);

    const auto vwap = session_vwap::session_vwap(highs, lows, closes, volumes, period);
    // Zero-filled, so every bar before the scan starts keeps a hold signal, and the output length
    // always equals the input length.
    registry::Signals out(n, 0);
    // With period 14 and 20 bars, bars 14 to 19 are tested and bars 0 to 13 stay 0. The above test
    // runs first, so a bar is never given both signals.
    for (std::size_t i = period; i < n; ++i) {
        if (signals::crosses_above(closes, vwap, i)) out[i] = 1;
        else if (signals::crosses_below(closes, vwap, i)) out[i] = -1;
    }
    return out;
}

// The defaults record is derived from the trait struct's defaults(), so the two cannot disagree.
json::Json volume_weighted_average_price_strategy_defaults() {
    return contract::defaults_record<VolumeWeightedAveragePrice>();
}

std::string_view volume_weighted_average_price_strategy_params_schema() {
    return contract::params_schema<VolumeWeightedAveragePrice>();
}

// constinit forces constant initialisation, so the descriptor is already complete when any other
// static initialiser reads it.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "volume_weighted_average_price",
    .name = "Volume Weighted Average Price Trend",
    .category = "volume",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when price crosses above VWAP and sell signals when price crosses below VWAP",
    .run = volume_weighted_average_price_strategy_wrapped,
    .defaults = volume_weighted_average_price_strategy_defaults,
    .params_schema = volume_weighted_average_price_strategy_params_schema,
};

}  // namespace strategies_core::volume::volume_weighted_average_price
