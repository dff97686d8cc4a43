/*
 * Runs the MA + RSI rule over the closes. It reads the config record, then checks the length, the
 * MA period and that the closes are finite. It builds a simple moving average and an RSI, and
 * marks each bar from the longest period on with 1, -1 or 0. MaRsi ties the record type to its
 * defaults and bounds for the contract helpers, which the run, defaults and schema functions each
 * call.
 */
#include "strategies/composite/ma_rsi.h"

#include <algorithm>
#include <string>

#include "indicators/error.h"
#include "indicators/momentum/rsi.h"
#include "indicators/primitives.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::composite::ma_rsi {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
using error::StrategyError;

// Traits the contract helpers read: the record type, its description, the defaults and per-field
// bounds given as name, low, high and step.
struct MaRsi {
    using Config = types::configs::MaRsiConfig;
    static constexpr std::string_view config_description = "MA RSI Strategy configuration";
    static Config defaults() { return {.maPeriod = 20, .rsiPeriod = 14, .oversold = 30.0, .overbought = 70.0}; }
    static constexpr contract::Bound bounds[] = {{"maPeriod", 5.0, 50.0, 1.0},
                                                 {"rsiPeriod", 5.0, 30.0, 1.0},
                                                 {"oversold", 10.0, 40.0, 5.0},
                                                 {"overbought", 60.0, 90.0, 5.0}};
};

}  // namespace

error::Result<registry::Signals> ma_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                         std::optional<json::Json> config) {
    auto read = contract::read_config<MaRsi>(std::move(config));
    if (!read) return std::unexpected(read.error());
    // The fields are dereferenced without a has_value check, so every field must be present after
    // read_config returns.
    const std::uint32_t ma_period = *read->maPeriod;
    const std::uint32_t rsi_period = *read->rsiPeriod;
    const double oversold = *read->oversold;
    const double overbought = *read->overbought;

    const std::span<const double> closes = input.closes;
    const std::size_t n = closes.size();
    // With the defaults, max(20, 14) gives 20, so 20 closes are needed and 20 is the first tested
    // bar.
    const std::size_t longest = std::max(ma_period, rsi_period);
    if (n < longest)
        return std::unexpected(StrategyError::insufficient_data(
            "MA + RSI requires at least " + std::to_string(longest) + " data points, got " + std::to_string(n)));
    // This runs after the length check, so a maPeriod of 0 with too few closes reports
    // insufficient data rather than an invalid period.
    if (ma_period == 0)
        return std::unexpected(StrategyError(indicators_core::error::IndicatorError::invalid_period(0)));
    if (auto f = contract::check_finite({closes})) return std::unexpected(std::move(*f));

    const auto average = indicators_core::internal::sma::sma_internal(closes, ma_period);
    const auto rsi = indicators_core::momentum::rsi::rsi(closes, rsi_period);

    registry::Signals out(n, 0);
    // The floor of 1 keeps the first tested bar past bar 0 even if longest were 0.
    for (std::size_t i = std::max<std::size_t>(longest, 1); i < n; ++i) {
        // Both RSI limits are inclusive: with the default levels, an RSI of exactly 30 still
        // confirms a buy on an upward cross.
        if (signals::crosses_above(closes, average, i) && rsi[i] <= oversold) out[i] = 1;
        else if (signals::crosses_below(closes, average, i) && rsi[i] >= overbought) out[i] = -1;
    }
    return out;
}

json::Json ma_rsi_strategy_defaults() { return contract::defaults_record<MaRsi>(); }

std::string_view ma_rsi_strategy_params_schema() { return contract::params_schema<MaRsi>(); }

// Registers the run, defaults and schema functions under this id; no metadata function is set.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "ma_rsi_trend_following",
    .name = "MA + RSI Trend Following",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Combine MA trend + RSI momentum",
    .run = ma_rsi_strategy_wrapped,
    .defaults = ma_rsi_strategy_defaults,
    .params_schema = ma_rsi_strategy_params_schema,
};

}  // namespace strategies_core::composite::ma_rsi
