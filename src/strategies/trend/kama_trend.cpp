/*
 * Turns closes into buy and sell marks by where the close crosses the Kaufman adaptive average,
 * counting a crossing only on bars whose efficiency ratio, taken over the same period, reaches the
 * threshold. The flow is: read the config, falling back to defaults, then range-check it if one
 * was supplied, require enough closes, compute the average and the ratio, and scan the bars. The
 * KamaTrend traits feed the contract helpers behind the defaults and schema functions. DESCRIPTOR
 * registers all three functions.
 */
#include "strategies/trend/kama_trend.h"

#include <cmath>
#include <cstdint>

#include "indicators/primitives.h"
#include "indicators/trend/kama.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::trend::kama_trend {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
namespace kama = indicators_core::trend::kama;

struct KamaTrend {
    using Config = types::configs::KamaTrendConfig;
    static constexpr std::string_view config_description =
        "KAMA Trend configuration: price × KAMA cross gated by efficiency ratio";
    static Config defaults() { return {.period = 10, .erThreshold = 0.3}; }
    // These are the published search bounds; the wrapper's own checks accept period 2 to 200 and
    // threshold 0 to 1.
    static constexpr contract::Bound bounds[] = {{"period", 2.0, 50.0, 1.0}, {"er_threshold", 0.0, 0.8, 0.05}};
    static constexpr contract::FieldDescription field_descriptions[] = {
        {"period", "KAMA / efficiency-ratio lookback period"},
        {"erThreshold", "Minimum efficiency ratio for crossings to fire (0 disables the gate)"}};
};

}  // namespace

error::Result<registry::Signals> kama_trend_strategy_wrapped(const registry::StrategyInput& input,
                                                             std::optional<json::Json> config) {
    // Taken before config is moved into read_config, so only a caller's config is range-checked
    // and the defaults skip the checks.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<KamaTrend>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const double threshold = *cfg->erThreshold;
    if (supplied) {
        if (auto failure = contract::check_range(period, 2, 200, "KAMA period must be between 2 and 200"))
            return std::unexpected(*failure);
        if (auto failure = contract::check_range(threshold, 0.0, 1.0, "ER threshold must be between 0 and 1"))
            return std::unexpected(*failure);
    }

    const auto closes = std::span<const double>(input.closes);
    const std::size_t n = closes.size();
    // The sum is widened to 64 bits so a period near the uint32 maximum cannot wrap; period 10
    // needs 11 closes.
    if (auto failure = contract::check_min_length(n, static_cast<std::uint64_t>(period) + 1,
                                                  "Insufficient data for KAMA Trend strategy"))
        return std::unexpected(*failure);

    auto line = kama::kama(closes, kama::KAMAConfig{.period = period, .fast = std::nullopt, .slow = std::nullopt});
    if (!line) return std::unexpected(line.error());
    const auto& k = *line;
    // The ratio is indexed with the same bar j as the average line.
    const auto ratio = indicators_core::trend::kaufman_efficiency_ratio::er_internal(closes, period);

    // Every bar starts at 0, so the warm-up bars and every filtered bar stay 0.
    registry::Signals out(n, 0);
    // A crossing compares bar j - 1 with bar j, so for period 10 the first bar tested is 11.
    for (std::size_t j = static_cast<std::size_t>(period) + 1; j < n; ++j) {
        // NaN values mark bars where the average is not yet defined.
        if (std::isnan(k[j - 1]) || std::isnan(k[j])) continue;
        // The gate passes at the threshold itself; a NaN ratio never passes.
        if (!(ratio[j] >= threshold)) continue;
        if (signals::crosses_above(closes, k, j)) out[j] = 1;
        else if (signals::crosses_below(closes, k, j)) out[j] = -1;
    }
    return out;
}

json::Json kama_trend_strategy_defaults() { return contract::defaults_record<KamaTrend>(); }

std::string_view kama_trend_strategy_params_schema() { return contract::params_schema<KamaTrend>(); }

// constinit forces constant initialization, so other static initializers can read the descriptor
// without depending on initialization order.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "kama_trend",
    .name = "KAMA Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when price crosses above the Kaufman adaptive moving average and sell signals "
        "on crosses below it, gated by the Kaufman efficiency ratio so signals only fire in trending regimes",
    .run = kama_trend_strategy_wrapped,
    .defaults = kama_trend_strategy_defaults,
    .params_schema = kama_trend_strategy_params_schema,
};

}  // namespace strategies_core::trend::kama_trend
