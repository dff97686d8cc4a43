/*
 * Runs the z-score breakout strategy. It reads the configuration through the ZScore traits and
 * checks it on every call, then requires at least the longer window of finite closes. It builds a
 * simple moving mean and a moving standard deviation and walks the bars once. Each bar appends its
 * z-score, or NaN, to a vector that grows with the loop, and the crossing helpers read that
 * history at the current index against the buy and sell levels.
 */
#include "strategies/volatility/z_score_breakout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "indicators/primitives.h"
#include "indicators/volatility/moving_standard_deviation.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volatility::z_score_breakout {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
namespace mstd = indicators_core::volatility::moving_standard_deviation;

struct ZScore {
    using Config = types::configs::ZScoreConfig;
    static constexpr std::string_view config_description = "Z-Score Strategy configuration";
    static Config defaults() { return {.meanPeriod = 20, .stdPeriod = 20, .threshold = 2.0}; }
    static constexpr contract::Bound bounds[] = {
        {"meanPeriod", 5.0, 50.0, 1.0}, {"stdPeriod", 5.0, 50.0, 1.0}, {"threshold", 1.0, 3.0, 0.1}};
};

}  // namespace

error::Result<registry::Signals> z_score_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                   std::optional<json::Json> config) {
    auto cfg = contract::read_config<ZScore>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t mean_period = *cfg->meanPeriod, std_period = *cfg->stdPeriod;
    const double threshold = *cfg->threshold;
    if (auto f = contract::check_range(mean_period, 2, 100, "Mean period must be between 2 and 100"))
        return std::unexpected(*f);
    if (auto f = contract::check_range(std_period, 2, 100, "Std period must be between 2 and 100"))
        return std::unexpected(*f);
    // The negated test also rejects a NaN threshold, along with 0 and any negative value.
    if (!(threshold > 0.0)) return std::unexpected(error::StrategyError::validation("Threshold must be positive"));

    const indicators_core::View closes = input.closes;
    const std::size_t n = closes.size();
    // A meanPeriod of 10 and a stdPeriod of 20 give a window of 20: at least 20 closes are needed,
    // and bars 0 to 18 get no z-score.
    const std::size_t window = std::max<std::size_t>(mean_period, std_period);
    if (auto f = contract::check_min_length(n, window, "Insufficient data for Z-Score Breakout strategy"))
        return std::unexpected(*f);
    // Finiteness is checked before either indicator runs, so the indicators below see only finite
    // closes.
    if (auto f = contract::check_finite({closes})) return std::unexpected(*f);

    const indicators_core::Series mean = indicators_core::internal::sma::sma_internal(closes, mean_period);
    auto deviation = mstd::mstd(closes, mstd::MSTDConfig{.period = std_period});
    if (!deviation) return std::unexpected(error::StrategyError(deviation.error()));

    // The z-score of every bar so far; NaN where it is undefined, so no crossing is read from there.
    std::vector<double> z;
    z.reserve(n);
    registry::Signals out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double d = (*deviation)[i];
        // The test !(d != 0.0) is true both for a zero deviation and for a NaN one. The NaN test
        // on the mean covers its own warm-up.
        if (i + 1 < window || !(d != 0.0) || std::isnan(mean[i])) {
            z.push_back(std::numeric_limits<double>::quiet_NaN());
            out.push_back(0);
            continue;
        }
        // A close of 105, a mean of 100 and a deviation of 2 give a z-score of 2.5.
        z.push_back((closes[i] - mean[i]) / d);
        // The buy test runs first. The z vector must already hold bar i here, since both helpers
        // are given the whole history and the index i.
        out.push_back(signals::crosses_above_level(z, threshold, i)    ? 1
                      : signals::crosses_below_level(z, -threshold, i) ? -1
                                                                       : 0);
    }
    return out;
}

json::Json z_score_breakout_strategy_defaults() { return contract::defaults_record<ZScore>(); }

std::string_view z_score_breakout_strategy_params_schema() { return contract::params_schema<ZScore>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "z_score_breakout",
    .name = "Z-Score Breakout Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Generates buy signals when z-score crosses over positive threshold and sell signals when "
        "z-score crosses under negative threshold",
    .run = z_score_breakout_strategy_wrapped,
    .defaults = z_score_breakout_strategy_defaults,
    .params_schema = z_score_breakout_strategy_params_schema,
};

}  // namespace strategies_core::volatility::z_score_breakout
