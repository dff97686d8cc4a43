/*
 * Runs the ALMA-HMA divergence strategy. It reads the configuration over the AlmaHmaDivergence
 * defaults and checks periods, offset and threshold only for a supplied configuration. It then
 * requires at least slowPeriod closes and computes an ALMA over fastPeriod and an HMA over
 * slowPeriod of the closes. Unlike the crossing strategies, it builds the signals itself,
 * comparing the two lines bar by bar against a threshold that is the same on both sides.
 * DESCRIPTOR publishes the run with the defaults record and schema.
 */
#include "strategies/trend/alma_hma_divergence.h"

#include "indicators/trend/alma.h"
#include "indicators/trend/hma.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::alma_hma_divergence {
namespace {

namespace contract = utils::contract;

struct AlmaHmaDivergence {
    using Config = types::configs::AlmahmaDivergenceConfig;
    static constexpr std::string_view config_description = "ALMA HMA Divergence Strategy configuration";
    static Config defaults() {
        return {.fastPeriod = 9, .slowPeriod = 21, .offset = 0.85, .divergenceThreshold = 0.01};
    }
    static constexpr contract::Bound bounds[] = {{"fastPeriod", 5.0, 20.0, 1.0},
                                                 {"slowPeriod", 10.0, 50.0, 1.0},
                                                 {"offset", 0.5, 1.0, 0.05},
                                                 {"divergenceThreshold", 0.001, 0.1, 0.001}};
};

}  // namespace

error::Result<registry::Signals> alma_hma_divergence_strategy_wrapped(const registry::StrategyInput& input,
                                                                      std::optional<json::Json> config) {
    // Taken before the move; the defaults are never range-checked.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<AlmaHmaDivergence>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t fast = *cfg->fastPeriod;
    const std::uint32_t slow = *cfg->slowPeriod;
    const double offset = *cfg->offset;
    const double threshold = *cfg->divergenceThreshold;
    if (supplied) {
        if (auto f = contract::check_range(fast, 2, 50, "ALMA fast period must be between 2 and 50"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(slow, 2, 100, "HMA slow period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(offset, 0.0, 1.0, "ALMA offset must be between 0 and 1"))
            return std::unexpected(*f);
        // Written as a negated comparison, so a NaN threshold fails as well as zero or a negative
        // one.
        if (!(threshold > 0.0))
            return std::unexpected(error::StrategyError::validation("Divergence threshold must be positive"));
    }
    const std::size_t n = input.closes.size();
    if (auto f = contract::check_min_length(n, slow, "Insufficient data for ALMA HMA Divergence strategy"))
        return std::unexpected(*f);

    namespace alma = indicators_core::trend::alma;
    // The ALMA takes the fast period with the configured offset and a fixed sigma of 6.0, while
    // the HMA takes the slow period.
    auto a = alma::alma(input.closes, alma::ALMAConfig{.period = fast, .offset = offset, .sigma = 6.0});
    if (!a) return std::unexpected(error::StrategyError(std::move(a.error())));
    auto h = indicators_core::trend::hma::hma(input.closes, slow);
    if (!h) return std::unexpected(error::StrategyError(std::move(h.error())));

    // A level rule on each bar alone: it repeats for as long as the distance persists.
    registry::Signals signals;
    signals.reserve(n);
    for (std::size_t t = 0; t < n; ++t) {
        std::int8_t s = 0;
        // Bars before slow stay 0; with the defaults, bars 0 to 20 hold 0 and bar 21 is the first
        // tested.
        if (t >= slow) {
            // A positive distance means the ALMA is above the HMA. ALMA 101.50 against HMA 101.48
            // gives 0.02, above the default 0.01, so a buy; -0.02 gives a sell; exactly 0.01 gives
            // 0.
            const double d = (*a)[t] - (*h)[t];
            // A NaN distance fails both comparisons and leaves the bar at 0.
            if (d > threshold) s = 1;
            else if (d < -threshold) s = -1;
        }
        // One entry is pushed per close, so the result always holds n entries.
        signals.push_back(s);
    }
    return signals;
}

json::Json alma_hma_divergence_strategy_defaults() { return contract::defaults_record<AlmaHmaDivergence>(); }

std::string_view alma_hma_divergence_strategy_params_schema() { return contract::params_schema<AlmaHmaDivergence>(); }

// Statically initialised through constinit; no metadata function is set.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "alma_hma_divergence",
    .name = "ALMA HMA Divergence Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when ALMA diverges above HMA by threshold and sell signals when ALMA "
        "diverges below HMA by threshold",
    .run = alma_hma_divergence_strategy_wrapped,
    .defaults = alma_hma_divergence_strategy_defaults,
    .params_schema = alma_hma_divergence_strategy_params_schema,
};

}  // namespace strategies_core::trend::alma_hma_divergence
