/*
 * Computes the MACD trend strategy's signals. The wrapper reads the configuration through the Macd
 * traits, then passes the effective periods to macd_line_signals, which the MACD crossover
 * strategy also calls. That routine range-checks a supplied configuration, requires slow + signal
 * closes, runs the MACD indicator and turns crossings of its MACD line over its signal line into
 * one signal per close.
 */
#include "strategies/trend/macd.h"

#include "indicators/momentum/macd.h"
#include "strategies/trend/signal_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::macd {
namespace {

namespace contract = utils::contract;

struct Macd {
    using Config = types::configs::MACDConfig;
    static constexpr std::string_view config_description = "MACD Strategy configuration";
    static Config defaults() { return {.fastPeriod = 12, .slowPeriod = 26, .signalPeriod = 9}; }
    // The runtime checks in macd_line_signals use their own, wider limits, not this table.
    static constexpr contract::Bound bounds[] = {
        {"fastPeriod", 5.0, 20.0, 1.0}, {"slowPeriod", 20.0, 50.0, 1.0}, {"signalPeriod", 5.0, 20.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> macd_line_signals(std::span<const double> closes, bool check_ranges,
                                                   std::uint32_t fast, std::uint32_t slow, std::uint32_t signal,
                                                   std::string_view insufficient_text) {
    if (check_ranges) {
        if (auto f = contract::check_range(fast, 2, 100, "MACD fast period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(slow, 2, 200, "MACD slow period must be between 2 and 200"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(signal, 2, 50, "MACD signal period must be between 2 and 50"))
            return std::unexpected(*f);
    }
    // Counted in 64 bits: two unsigned 32-bit periods may not sum within 32 bits.
    const std::size_t first_bar = static_cast<std::size_t>(slow) + signal;
    const std::size_t n = closes.size();
    // With the defaults, first_bar is 26 + 9 = 35: fewer than 35 closes fail here, and bars 0 to
    // 34 hold 0.
    if (auto f = contract::check_min_length(n, first_bar, insufficient_text)) return std::unexpected(*f);

    namespace indicator = indicators_core::momentum::macd;
    auto m =
        indicator::macd(closes, indicator::MACDConfig{.fastPeriod = fast, .slowPeriod = slow, .signalPeriod = signal});
    // The indicator's error is rewrapped as a StrategyError so that the function keeps the
    // strategy's error type.
    if (!m) return std::unexpected(error::StrategyError(std::move(m.error())));
    return rules::crossing_signals(m->macd, m->signal, n, first_bar);
}

error::Result<registry::Signals> macd_strategy_wrapped(const registry::StrategyInput& input,
                                                       std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    // supplied is read before config is moved away. The periods below are dereferenced without a
    // check, so read_config is relied on to fill each one.
    auto cfg = contract::read_config<Macd>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    return macd_line_signals(input.closes, supplied, *cfg->fastPeriod, *cfg->slowPeriod, *cfg->signalPeriod,
                             "Insufficient data for MACD strategy");
}

json::Json macd_strategy_defaults() { return contract::defaults_record<Macd>(); }

std::string_view macd_strategy_params_schema() { return contract::params_schema<Macd>(); }

// constinit makes the descriptor constant-initialized, so code that reads it during static
// initialization already sees every field.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "macd",
    .name = "MACD Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when MACD line crosses above signal line and sell signals when MACD line "
        "crosses below signal line",
    .run = macd_strategy_wrapped,
    .defaults = macd_strategy_defaults,
    .params_schema = macd_strategy_params_schema,
};

}  // namespace strategies_core::trend::macd
