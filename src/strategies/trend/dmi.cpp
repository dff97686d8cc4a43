#include "strategies/trend/dmi.h"

#include <cstdint>

#include "indicators/trend/adx.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::trend::dmi {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

struct Dmi {
    using Config = types::configs::DmiConfig;
    static constexpr std::string_view config_description = "DMI Strategy configuration";
    static Config defaults() { return {.periodDi = 14, .periodAdx = 14, .adxThreshold = 25.0}; }
    static constexpr contract::Bound bounds[] = {
        {"periodDi", 5.0, 30.0, 1.0}, {"periodAdx", 5.0, 30.0, 1.0}, {"adxThreshold", 15.0, 35.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> dmi_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<Dmi>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->periodAdx;
    const double threshold = *cfg->adxThreshold;
    if (supplied) {
        if (auto failure = contract::check_range(*cfg->periodDi, 2, 100, "DMI DI period must be between 2 and 100"))
            return std::unexpected(*failure);
        if (auto failure = contract::check_range(period, 2, 100, "DMI ADX period must be between 2 and 100"))
            return std::unexpected(*failure);
    }

    // Lengths are left to the indicator, which names the series that differs.
    const auto closes = std::span<const double>(input.closes);
    const auto highs = contract::series_or_closes(input.highs, input);
    const auto lows = contract::series_or_closes(input.lows, input);
    const std::size_t n = highs.size();
    const std::uint64_t first_bar = 3 * static_cast<std::uint64_t>(period);
    if (auto failure = contract::check_min_length(n, first_bar, "Insufficient data for DMI strategy"))
        return std::unexpected(*failure);

    auto lines = indicators_core::trend::adx::adx(highs, lows, closes, indicators_core::trend::adx::ADXConfig{period});
    if (!lines) return std::unexpected(lines.error());

    registry::Signals out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::int8_t signal = 0;
        if (i >= first_bar && signals::crosses_above_level(lines->adx, threshold, i)) {
            const double plus = lines->plus_di[i], minus = lines->minus_di[i];
            signal = plus > minus ? 1 : minus > plus ? -1 : 0;
        }
        out.push_back(signal);
    }
    return out;
}

json::Json dmi_strategy_defaults() { return contract::defaults_record<Dmi>(); }

std::string_view dmi_strategy_params_schema() { return contract::params_schema<Dmi>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "dmi",
    .name = "DMI Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Uses ADX and Directional Indicators for trend signals when ADX crosses over threshold with directional bias",
    .run = dmi_strategy_wrapped,
    .defaults = dmi_strategy_defaults,
    .params_schema = dmi_strategy_params_schema,
};

}  // namespace strategies_core::trend::dmi
