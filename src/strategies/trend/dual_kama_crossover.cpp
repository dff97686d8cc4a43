/*
 * Builds two Kaufman adaptive averages of the closes, fast and slow, with the indicator's default
 * smoothing constants. It then walks the bars after the slow seed, tracking which side of the slow
 * line the fast line sits on. A signal comes only when the tracked side flips; a relative
 * tolerance band absorbs near-equal values. Validation runs first: range and ordering checks apply
 * only when a config is supplied, and length is always checked.
 */
#include "strategies/trend/dual_kama_crossover.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "indicators/trend/kama.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::dual_kama_crossover {
namespace {

namespace contract = utils::contract;
namespace kama = indicators_core::trend::kama;

struct DualKamaCrossover {
    using Config = types::configs::DualKamaCrossoverConfig;
    static constexpr std::string_view config_description = "Dual KAMA crossover configuration";
    static Config defaults() { return {.fastPeriod = 5, .slowPeriod = 20}; }
    static constexpr contract::Bound bounds[] = {{"fast_period", 2.0, 15.0, 1.0}, {"slow_period", 10.0, 60.0, 5.0}};
};

// Unknown lasts until the first bar outside the band. After that, the side is kept through bars
// inside the band and through NaN bars, so a cross that drifts through the band over several bars
// still signals on the bar where it leaves on the other side.
enum class Side { Unknown, Above, Below };

}  // namespace

error::Result<registry::Signals> dual_kama_crossover_strategy_wrapped(const registry::StrategyInput& input,
                                                                      std::optional<json::Json> config) {
    // Taken before the move. The default periods of 5 and 20 already satisfy fast < slow, so they
    // skip these checks.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<DualKamaCrossover>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t fast = *cfg->fastPeriod;
    const std::uint32_t slow = *cfg->slowPeriod;
    if (supplied) {
        for (const std::uint32_t period : {fast, slow})
            if (auto failure = contract::check_range(period, 2, 200, "KAMA periods must be between 2 and 200"))
                return std::unexpected(*failure);
        if (fast >= slow)
            return std::unexpected(error::StrategyError::validation("fast_period must be less than slow_period"));
    }

    const auto closes = std::span<const double>(input.closes);
    const std::size_t n = closes.size();
    // Computed in 64 bits so that slow + 1 cannot wrap around.
    if (auto failure = contract::check_min_length(n, static_cast<std::uint64_t>(slow) + 1,
                                                  "Insufficient data for Dual KAMA Crossover strategy"))
        return std::unexpected(*failure);

    // A failure from either KAMA call is returned unchanged, and the fast line is tried first.
    auto fast_line = kama::kama(closes, kama::KAMAConfig{.period = fast, .fast = std::nullopt, .slow = std::nullopt});
    if (!fast_line) return std::unexpected(fast_line.error());
    auto slow_line = kama::kama(closes, kama::KAMAConfig{.period = slow, .fast = std::nullopt, .slow = std::nullopt});
    if (!slow_line) return std::unexpected(slow_line.error());
    const auto& f = *fast_line;
    const auto& s = *slow_line;

    // Only a move from one side of the band to the other signals; the first side seen, and
    // bars inside the band, leave the output at 0. Bar `slow`, the slow line's seed, is not
    // looked at.
    registry::Signals out(n, 0);
    Side side = Side::Unknown;
    for (std::size_t i = static_cast<std::size_t>(slow) + 1; i < n; ++i) {
        if (std::isnan(f[i]) || std::isnan(s[i])) continue;
        // The band scales with magnitude but never falls below 1e-9. Example: f = 100.00000005 and
        // s = 100 differ by 5e-8, which is below 1e-9 * 100 ≈ 1e-7, so the bar counts as inside
        // the band and the side does not change.
        const double tolerance = 1e-9 * std::max({1.0, std::fabs(f[i]), std::fabs(s[i])});
        if (f[i] > s[i] + tolerance) {
            // A move from Unknown to Above records the side but emits nothing.
            if (side == Side::Below) out[i] = 1;
            side = Side::Above;
        } else if (f[i] < s[i] - tolerance) {
            if (side == Side::Above) out[i] = -1;
            side = Side::Below;
        }
    }
    return out;
}

json::Json dual_kama_crossover_strategy_defaults() { return contract::defaults_record<DualKamaCrossover>(); }

std::string_view dual_kama_crossover_strategy_params_schema() { return contract::params_schema<DualKamaCrossover>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "dual_kama_crossover",
    .name = "Dual KAMA Crossover",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when the fast Kaufman adaptive moving average crosses above the slow one and "
        "sell signals on the opposite cross, with both smoothing constants adapting to trend efficiency",
    .run = dual_kama_crossover_strategy_wrapped,
    .defaults = dual_kama_crossover_strategy_defaults,
    .params_schema = dual_kama_crossover_strategy_params_schema,
};

}  // namespace strategies_core::trend::dual_kama_crossover
