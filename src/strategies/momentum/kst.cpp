/*
 * Turns the know-sure-thing line into one signal per close: a buy where it crosses above its
 * signal line and a sell where it crosses below. Every period is range-checked, whether supplied
 * or defaulted. The closes must reach the first scanned bar, and the indicator runs with fixed
 * smoothing windows before the crossings are scanned from that bar on.
 */
#include "strategies/momentum/kst.h"

#include "indicators/momentum/kst.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::momentum::kst {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
using error::StrategyError;

struct Kst {
    using Config = types::configs::KSTConfig;
    static constexpr std::string_view config_description = "KST Strategy configuration";
    static Config defaults() {
        return {.roc1Period = 10, .roc2Period = 15, .roc3Period = 20, .roc4Period = 30, .signalPeriod = 9};
    }
    static constexpr contract::Bound bounds[] = {{"roc1Period", 5.0, 15.0, 1.0},
                                                 {"roc2Period", 10.0, 20.0, 1.0},
                                                 {"roc3Period", 15.0, 25.0, 1.0},
                                                 {"roc4Period", 20.0, 40.0, 1.0},
                                                 {"signalPeriod", 5.0, 15.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> kst_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config) {
    auto read = contract::read_config<Kst>(std::move(config));
    if (!read) return std::unexpected(read.error());
    const auto& c = *read;
    // Unlike the awesome oscillator strategy, the defaults also go through this check. The
    // defaults 10, 15, 20, 30 and 9 all pass, while any single period of 1 or 101 rejects the
    // whole configuration.
    for (const std::uint32_t p : {*c.roc1Period, *c.roc2Period, *c.roc3Period, *c.roc4Period, *c.signalPeriod})
        if (p < 2 || p > 100)
            return std::unexpected(StrategyError::validation("KST periods must be between 2 and 100"));

    const auto& closes = input.closes;
    // Scanning starts at roc4Period + signalPeriod, which is 30 + 9 = 39 with the defaults. Each
    // period is at most 100 here, so the sum cannot overflow.
    const std::size_t first_bar = std::size_t{*c.roc4Period} + *c.signalPeriod;
    // The minimum equals first_bar, so exactly 39 closes pass this check, yet the loop below never
    // runs and every signal is 0.
    if (auto f = contract::check_min_length(closes.size(), first_bar, "Insufficient data for KST strategy"))
        return std::unexpected(std::move(*f));

    // The smoothing windows are the indicator's usual ones; the strategy does not expose them.
    const auto line = indicators_core::momentum::kst::kst(
        closes, indicators_core::momentum::kst::KSTConfig{.roc1Period = c.roc1Period,
                                                          .roc2Period = c.roc2Period,
                                                          .roc3Period = c.roc3Period,
                                                          .roc4Period = c.roc4Period,
                                                          .sma1Period = 10,
                                                          .sma2Period = 10,
                                                          .sma3Period = 10,
                                                          .sma4Period = 15,
                                                          .signalPeriod = c.signalPeriod});
    const std::size_t n = closes.size();
    registry::Signals out(n, 0);
    // Bars before first_bar keep their 0.
    for (std::size_t i = first_bar; i < n; ++i) {
        // The buy test comes first, so a bar gets at most one signal.
        if (signals::crosses_above(line.kst, line.signal, i)) out[i] = 1;
        else if (signals::crosses_below(line.kst, line.signal, i)) out[i] = -1;
    }
    return out;
}

json::Json kst_strategy_defaults() { return contract::defaults_record<Kst>(); }

std::string_view kst_strategy_params_schema() { return contract::params_schema<Kst>(); }

// Registered as a compile-time constant, with run, defaults and params_schema pointing at the
// functions above.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "kst",
    .name = "KST Trend",
    .category = "momentum",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Generates buy signals when KST crosses above signal line and sell signals when KST crosses below "
        "signal line",
    .run = kst_strategy_wrapped,
    .defaults = kst_strategy_defaults,
    .params_schema = kst_strategy_params_schema,
};

}  // namespace strategies_core::momentum::kst
