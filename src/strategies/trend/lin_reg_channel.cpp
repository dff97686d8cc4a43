/*
 * Signals where the close crosses the rolling least-squares line of the closes. The config is read
 * with defaults, and a supplied period is range-checked. linreg then computes the line using the
 * period and the offset cut to whole bars. Windows of equal closes are snapped to the close so
 * that rounding residue cannot fake a crossing. Crossings are then tested from the first full
 * window onward. offset_bars is public and converts the float offset.
 */
#include "strategies/trend/lin_reg_channel.h"

#include "indicators/trend/linreg.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::trend::lin_reg_channel {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;
namespace linreg = indicators_core::trend::linreg;

struct LinRegChannel {
    using Config = types::configs::LinRegChannelConfig;
    static constexpr std::string_view config_description =
        "LinRegChannelConfig is used for Linear Regression Channel trend strategy";
    static Config defaults() { return {.period = 20, .offset = 0.0}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}, {"offset", -2.0, 2.0, 0.1}};
};

// A window of equal closes is fitted by that close exactly. The regression's window sums can
// leave a residue of an ulp or so (0.55 fitted as 0.55 - 2.2e-16), which would turn a flat
// stretch into a spurious crossing; so where the last `period` closes are all equal, the line
// is set to the close.
void settle_flat_windows(indicators_core::View closes, std::size_t period, indicators_core::Series& line) {
    // run holds the length of the stretch of equal closes ending at bar i; with period 3 and
    // closes 5,5,5,6, run goes 1,2,3,1 and only bar 2 is set to 5.
    std::size_t run = 0;
    for (std::size_t i = 0; i < closes.size(); ++i) {
        // A NaN close never compares equal, so a NaN restarts the run.
        run = (i > 0 && closes[i] == closes[i - 1]) ? run + 1 : 1;
        if (run >= period) line[i] = closes[i];
    }
}

}  // namespace

std::uint32_t offset_bars(double offset) {
    if (!(offset > 0.0)) return 0;
    // Saturating before the cast matters because converting a double beyond the uint32 range is
    // undefined; 1.9 becomes 1.
    if (offset >= 4294967295.0) return 4294967295u;
    return static_cast<std::uint32_t>(offset);
}

error::Result<registry::Signals> lin_reg_channel_strategy_wrapped(const registry::StrategyInput& input,
                                                                  std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<LinRegChannel>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    // Only a caller's period is range-checked; the default of 20 is not.
    if (supplied)
        if (auto f =
                contract::check_range(period, 2, 200, "Linear Regression Channel period must be between 2 and 200"))
            return std::unexpected(*f);

    const indicators_core::View closes = input.closes;
    const std::size_t n = closes.size();
    // The minimum is one full window, period closes, with no extra bar.
    if (auto f = contract::check_min_length(n, period, "Insufficient data for Linear Regression Channel strategy"))
        return std::unexpected(*f);

    auto line = linreg::linreg(closes, linreg::LinRegConfig{.period = period, .offset = offset_bars(*cfg->offset)});
    if (!line) return std::unexpected(error::StrategyError(line.error()));
    // This must run after linreg and before the scan so that flat stretches compare exactly equal
    // to the close.
    settle_flat_windows(closes, period, *line);

    registry::Signals out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::int8_t s = 0;
        // The first tested bar closes the first full window; with period 20 that is bar 19.
        if (i + 1 >= period) {
            if (signals::crosses_above(closes, *line, i)) s = 1;
            else if (signals::crosses_below(closes, *line, i)) s = -1;
        }
        out.push_back(s);
    }
    return out;
}

json::Json lin_reg_channel_strategy_defaults() { return contract::defaults_record<LinRegChannel>(); }

std::string_view lin_reg_channel_strategy_params_schema() { return contract::params_schema<LinRegChannel>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "lin_reg_channel",
    .name = "Linear Regression Channel",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Generates buy signals when price crosses above the linear regression line and sell signals "
        "when price crosses below",
    .run = lin_reg_channel_strategy_wrapped,
    .defaults = lin_reg_channel_strategy_defaults,
    .params_schema = lin_reg_channel_strategy_params_schema,
};

}  // namespace strategies_core::trend::lin_reg_channel
