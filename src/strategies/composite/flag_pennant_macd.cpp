/*
 * Runs the flag/pennant + MACD continuation strategy. The configuration is read with the
 * FlagPennantMacd traits, and the highs, lows and closes pass the shared length check. A minimum
 * length is derived from the consolidation, pole and MACD periods. The single pattern series is
 * then confirmed by the sign of the MACD histogram through confirmed_patterns. DESCRIPTOR is the
 * only descriptor among these files that also publishes a metadata function, which is built from
 * the descriptor itself.
 */
#include "strategies/composite/flag_pennant_macd.h"

#include <algorithm>

#include "indicators/momentum/macd.h"
#include "indicators/patterns/flags_pennants.h"
#include "strategies/composite/confluence.h"
#include "strategies/utils/contract.h"

namespace strategies_core::composite::flag_pennant_macd {
namespace {

namespace contract = utils::contract;
namespace macd = indicators_core::momentum::macd;
using error::StrategyError;

struct FlagPennantMacd {
    using Config = types::configs::FlagsPennantsMacdConfig;
    static constexpr std::string_view config_description = "Flag/Pennant + MACD Strategy configuration";
    static Config defaults() {
        return {.poleLength = 10,
                .consolidationBars = 10,
                .breakoutThreshold = 0.02,
                .additionalBuffer = 5,
                .macdFastPeriod = 12,
                .macdSlowPeriod = 26,
                .macdSignalPeriod = 9};
    }
    // Only four fields have entries; consolidationBars, breakoutThreshold and additionalBuffer
    // have none.
    static constexpr contract::Bound bounds[] = {{"poleLength", 5.0, 20.0, 1.0},
                                                 {"macdFastPeriod", 5.0, 20.0, 1.0},
                                                 {"macdSlowPeriod", 20.0, 50.0, 1.0},
                                                 {"macdSignalPeriod", 5.0, 20.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> flag_pennant_macd_strategy_wrapped(const registry::StrategyInput& input,
                                                                    std::optional<json::Json> config) {
    auto cfg = contract::read_config<FlagPennantMacd>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());

    const auto series = confluence::high_low_close(input);
    if (!series) return std::unexpected(series.error());
    const auto [closes, highs, lows] = *series;
    const std::size_t n = closes.size();
    // With the defaults, this is 10 + max(10, 26 + 9) = 45 closes. Each sum is 64-bit, so periods
    // near 4294967295 cannot wrap it below n.
    const std::uint64_t required = confluence::plus(
        *cfg->consolidationBars,
        std::max<std::uint64_t>(*cfg->poleLength, confluence::plus(*cfg->macdSlowPeriod, *cfg->macdSignalPeriod)));
    // The failure names the required and actual counts, e.g. 45 and 30.
    if (n < required) return std::unexpected(confluence::too_short("Flag/Pennant + MACD", required, n));

    // The detector reads only the length of its opens; the closes stand in for them.
    auto pattern = indicators_core::patterns::flags_pennants::flags_pennants(
        closes, highs, lows, closes, cfg->poleLength, cfg->consolidationBars, cfg->breakoutThreshold);
    // Pattern and MACD failures are each wrapped as a StrategyError, pattern first.
    if (!pattern) return std::unexpected(StrategyError(pattern.error()));
    auto lines = macd::macd(closes, macd::MACDConfig{cfg->macdFastPeriod, cfg->macdSlowPeriod, cfg->macdSignalPeriod});
    if (!lines) return std::unexpected(StrategyError(lines.error()));
    // A reference, so no copy of the histogram is made for the lambdas below.
    const indicators_core::Series& histogram = lines->histogram;

    // One series serves both roles: 1.0 buys when the histogram is strictly positive, and -1.0
    // sells when it is strictly negative. A zero or NaN histogram gives 0. Since n >= required at
    // this point, first_bar returns required, so bars before 45 (by default) stay 0.
    return confluence::confirmed_patterns(
        *pattern, *pattern, n, confluence::first_bar(required, n), [&](std::size_t i) { return histogram[i] > 0.0; },
        [&](std::size_t i) { return histogram[i] < 0.0; });
}

json::Json flag_pennant_macd_strategy_defaults() { return contract::defaults_record<FlagPennantMacd>(); }

std::string_view flag_pennant_macd_strategy_params_schema() { return contract::params_schema<FlagPennantMacd>(); }

// The descriptor's own texts, as a record the registry view reads back.
json::Json flag_pennant_macd_strategy_metadata() { return registry::descriptor_record(DESCRIPTOR); }

// The .metadata entry refers to the function above, which reads this descriptor back, so both live
// in this file.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "flag_pennant_macd_continuation",
    .name = "Flag/Pennant + MACD Continuation",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Flag/Pennant + MACD continuation",
    .run = flag_pennant_macd_strategy_wrapped,
    .defaults = flag_pennant_macd_strategy_defaults,
    .params_schema = flag_pennant_macd_strategy_params_schema,
    .metadata = flag_pennant_macd_strategy_metadata,
};

}  // namespace strategies_core::composite::flag_pennant_macd
