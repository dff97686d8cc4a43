/*
 * Maps the Larsson indicator's per-bar state, computed from highs and lows alone, to signals: P2
 * gives a buy, P3 a sell. An optional consolidation mask, built from highs, lows and closes,
 * silences bars inside a narrow recent range. Each evaluated bar reads the state of the bar
 * shifted by signalOffset, clamped to the series. The config is read with defaults but gets no
 * range checks here, and the first 30 bars always hold 0.
 */
#include "strategies/trend/larsson.h"

#include <algorithm>

#include "indicators/momentum/larsson.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::trend::larsson {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::momentum::larsson;

struct Larsson {
    using Config = types::configs::LarssonConfig;
    static constexpr std::string_view config_description = "Larsson Strategy configuration";
    static Config defaults() {
        return {.useConsolidatingFilter = 1,
                .consolidatingLookback = 10,
                .consolidatingThresholdPct = 0.02,
                .signalOffset = 0};
    }
    static constexpr contract::Bound bounds[] = {{"useConsolidatingFilter", 0.0, 1.0, 1.0},
                                                 {"consolidatingLookback", 5.0, 20.0, 1.0},
                                                 {"consolidatingThresholdPct", 0.01, 0.05, 0.005},
                                                 {"signalOffset", -2.0, 2.0, 1.0}};
};

// The first bar evaluated (and the minimum number of bars): the slowest smoothing starts at
// bar 28.
constexpr std::size_t first_bar = 30;

// P2 gives 1, P3 gives -1, and every other state gives 0.
std::int8_t signal_of(ind::LarssonSignal state) {
    switch (state) {
        case ind::LarssonSignal::P2: return 1;
        case ind::LarssonSignal::P3: return -1;
        default: return 0;
    }
}

}  // namespace

error::Result<registry::Signals> larsson_strategy_wrapped(const registry::StrategyInput& input,
                                                          std::optional<json::Json> config) {
    // Unlike the other strategies, this one range-checks nothing after reading the config.
    auto cfg = contract::read_config<Larsson>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());

    const auto series = contract::equal_high_low_close(input, "All input arrays must have equal length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, highs, lows] = *series;
    const std::size_t n = closes.size();
    // first_bar serves as both the minimum length and the first evaluated bar.
    if (auto f =
            contract::check_min_length(n, first_bar, "Insufficient data for Larsson strategy (need at least 30 bars)"))
        return std::unexpected(*f);

    const ind::LarssonResult states = ind::larsson(highs, lows);
    // Any value of 0 or below turns the filter off.
    const bool filter = *cfg->useConsolidatingFilter > 0;
    // With the filter off, an all-zero mask of n entries still lets quiet[i] be indexed on every
    // bar.
    const std::vector<std::uint8_t> quiet =
        filter ? utils::signals::consolidating_bars(highs, lows, closes, *cfg->consolidatingLookback,
                                                    *cfg->consolidatingThresholdPct)
               : std::vector<std::uint8_t>(n, 0);
    const std::int64_t offset = *cfg->signalOffset;
    // n is at least 30 here, so n - 1 cannot underflow.
    const auto last = static_cast<std::int64_t>(n - 1);

    registry::Signals out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::int8_t s = 0;
        // A bar that is still warming up, or that the filter marks as quiet, keeps 0.
        if (i >= first_bar && !quiet[i]) {
            // The bar read, limited to the series (n is far below 2^63, so this cannot overflow).
            const std::int64_t j = std::clamp(static_cast<std::int64_t>(i) + offset, std::int64_t{0}, last);
            s = signal_of(states.signal[static_cast<std::size_t>(j)]);
        }
        out.push_back(s);
    }
    return out;
}

json::Json larsson_strategy_defaults() { return contract::defaults_record<Larsson>(); }

std::string_view larsson_strategy_params_schema() { return contract::params_schema<Larsson>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "larsson",
    .name = "Larsson Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_4H_1D,
    .description =
        "Generates buy signals for impulse waves and sell signals for corrective waves using Larsson "
        "indicator with consolidating filter",
    .run = larsson_strategy_wrapped,
    .defaults = larsson_strategy_defaults,
    .params_schema = larsson_strategy_params_schema,
};

}  // namespace strategies_core::trend::larsson
