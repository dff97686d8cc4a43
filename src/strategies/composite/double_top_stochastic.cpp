/*
 * Runs the double top/bottom + stochastic strategy. The configuration is read with the
 * DoubleTopStochastic traits. Highs and lows fall back to the closes. Both pattern detectors run
 * with the configured tolerance and distance, and then the stochastic %K and %D lines are
 * computed. The shared confirmed_patterns helper merges them: a double bottom is confirmed by %K
 * above %D, and a double top by %K below %D, from a first bar set by the two periods. No minimum
 * length is enforced here.
 */
#include "strategies/composite/double_top_stochastic.h"

#include "indicators/momentum/stochastic.h"
#include "indicators/patterns/tops_bottoms.h"
#include "strategies/composite/confluence.h"
#include "strategies/utils/contract.h"

namespace strategies_core::composite::double_top_stochastic {
namespace {

namespace contract = utils::contract;
namespace patterns = indicators_core::patterns;
namespace stoch = indicators_core::momentum::stochastic_oscillator;
using error::StrategyError;

struct DoubleTopStochastic {
    using Config = types::configs::DoubleTopStochasticConfig;
    static constexpr std::string_view config_description = "Double Top Stochastic Strategy configuration";
    static Config defaults() {
        return {
            .minDistance = 10, .tolerance = 0.03, .kPeriod = 14, .dPeriod = 3, .oversold = 20.0, .overbought = 80.0};
    }
    // Six named entries, one for each config field, including the two levels that the rule never
    // reads.
    static constexpr contract::Bound bounds[] = {{"minDistance", 5.0, 20.0, 1.0}, {"tolerance", 0.01, 0.1, 0.01},
                                                 {"kPeriod", 5.0, 30.0, 1.0},     {"dPeriod", 2.0, 10.0, 1.0},
                                                 {"oversold", 10.0, 30.0, 5.0},   {"overbought", 70.0, 90.0, 5.0}};
};

// A fixed value passed as the last argument to both detectors; no configuration field sets it.
constexpr std::uint32_t LOOKAROUND = 2;

}  // namespace

error::Result<registry::Signals> double_top_stochastic_strategy_wrapped(const registry::StrategyInput& input,
                                                                        std::optional<json::Json> config) {
    auto cfg = contract::read_config<DoubleTopStochastic>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());

    const std::span<const double> closes = input.closes;
    const std::span<const double> highs = contract::series_or_closes(input.highs, input);
    const std::span<const double> lows = contract::series_or_closes(input.lows, input);
    const std::size_t n = closes.size();

    // The detectors read only the length of their opens; the closes stand in for them.
    auto bottom = patterns::double_bottom::double_bottom(closes, highs, lows, closes, cfg->tolerance, cfg->minDistance,
                                                         LOOKAROUND);
    // A detector failure, such as highs of another length than the closes, is returned here before
    // the oscillator runs.
    if (!bottom) return std::unexpected(StrategyError(bottom.error()));
    auto top =
        patterns::double_top::double_top(closes, highs, lows, closes, cfg->tolerance, cfg->minDistance, LOOKAROUND);
    if (!top) return std::unexpected(StrategyError(top.error()));
    // The oscillator returns a plain result with no error path, so its lines are indexed directly
    // below.
    const stoch::StochResult st =
        stoch::stochastic_oscillator(highs, lows, closes, stoch::StochConfig{cfg->kPeriod, cfg->dPeriod});

    // The warm-up counts the configured periods, even where the oscillator replaces a 0 by its
    // own default; the levels are not read: %K is compared with %D only.
    return confluence::confirmed_patterns(
        *bottom, *top, n, confluence::first_bar(confluence::plus(*cfg->kPeriod, *cfg->dPeriod), n),
        [&](std::size_t i) { return st.k[i] > st.d[i]; }, [&](std::size_t i) { return st.k[i] < st.d[i]; });
}

json::Json double_top_stochastic_strategy_defaults() { return contract::defaults_record<DoubleTopStochastic>(); }

std::string_view double_top_stochastic_strategy_params_schema() {
    return contract::params_schema<DoubleTopStochastic>();
}

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "double_top_stochastic_reversal",
    .name = "Double Top/Bottom + Stochastic Reversal",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Double Top/Bottom pattern + Stochastic confirmation",
    .run = double_top_stochastic_strategy_wrapped,
    .defaults = double_top_stochastic_strategy_defaults,
    .params_schema = double_top_stochastic_strategy_params_schema,
};

}  // namespace strategies_core::composite::double_top_stochastic
