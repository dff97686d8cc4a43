/*
 * Computes mean-reversion signals on the closes from a rolling mean and a rolling standard
 * deviation of the same period. A close more than k deviations below the mean buys, and one more
 * than k deviations above it sells. The record is read through the MadReversion traits and
 * range-checked only when the caller passed one. The deviation, the mean and the count of
 * unchanged closes are each built once before the per-bar pass.
 */
#include "strategies/volatility/mad_reversion.h"

#include "indicators/primitives.h"
#include "indicators/trend/since.h"
#include "indicators/volatility/moving_standard_deviation.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::volatility::mad_reversion {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::moving_standard_deviation;
using utils::bar_rules::buy_else_sell;

struct MadReversion {
    using Config = types::configs::MadReversionConfig;
    static constexpr std::string_view config_description = "MAD Reversion Strategy configuration";
    static Config defaults() { return {.period = 20, .deviationMultiplier = 2.0}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"deviationMultiplier", 1.0, 3.0, 0.1}};
};

}  // namespace

error::Result<registry::Signals> mad_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config) {
    // Read before the move, so the defaults are never range-checked.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<MadReversion>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const double k = *cfg->deviationMultiplier;
    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "MAD Reversion period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f =
                contract::check_range(k, 0.1, 10.0, "MAD Reversion deviation_multiplier must be between 0.1 and 10.0"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;
    auto deviation = ind::mstd(closes, ind::MSTDConfig{.period = period});
    if (!deviation) return std::unexpected(error::StrategyError(deviation.error()));
    // Uses the same period as the deviation, so both describe the same window at bar i.
    const indicators_core::Series mean = indicators_core::internal::sma::sma_internal(closes, period);
    // A window of one repeated close has that close as its exact mean and no deviation, so the
    // close lies on both band edges; the rounded mean can still differ from it by a residue
    // that would read as a close beyond the band on every flat bar.
    const indicators_core::Series unchanged = indicators_core::trend::since::since(closes);

    // Bars 0 to period - 1 hold 0.
    return utils::bar_rules::signals_from(closes.size(), period, [&](std::size_t i) {
        // With period 20, a value of 19 at bar i gives 20 >= 20, and the bar holds 0 before the
        // band test is reached.
        if (unchanged[i] + 1.0 >= static_cast<double>(period)) return 0;
        const double d = (*deviation)[i];
        // With mean 100, d 2 and k 2 the band runs from 96 to 104. A close of 95 passes the buy
        // test, 105 passes the sell test, and exactly 96 or 104 passes neither.
        return buy_else_sell(closes[i]<mean[i] - k * d, closes[i]> mean[i] + k * d);
    });
}

json::Json mad_reversion_strategy_defaults() { return contract::defaults_record<MadReversion>(); }

std::string_view mad_reversion_strategy_params_schema() { return contract::params_schema<MadReversion>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "mad_reversion",
    .name = "MAD Reversion Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when price falls below mean minus deviation and sell signals when price "
        "exceeds mean plus deviation",
    .run = mad_reversion_strategy_wrapped,
    .defaults = mad_reversion_strategy_defaults,
    .params_schema = mad_reversion_strategy_params_schema,
};

}  // namespace strategies_core::volatility::mad_reversion
