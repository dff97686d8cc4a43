#pragma once
// What the single-oscillator momentum strategies share: the reading and checking of a period
// with two levels, the checks of the highs, lows and closes, and the two level-cross rules, one
// pass each. In the rules, bar 0, bars past the end of the oscillator and every comparison with
// NaN give 0.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "json/json.h"
#include "strategies/registry.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::momentum::level_cross {

// The period and the two levels in force.
struct Levels {
    std::uint32_t period;
    double oversold, overbought;
};

// The interval both levels must lie in, and the text when one does not.
struct LevelRange {
    double lo, hi;
    std::string_view text;
};

// The checks of a supplied configuration, in this order: the period 2 to 100, both levels within
// `range` when there is one, oversold below overbought. `name` heads the period and order texts.
inline utils::contract::Failure check_levels(const Levels& levels, std::string_view name,
                                             std::optional<LevelRange> range) {
    using error::StrategyError;
    if (levels.period < 2 || levels.period > 100)
        return StrategyError::validation(std::string(name) + " period must be between 2 and 100");
    if (range) {
        if (auto f = utils::contract::check_range(levels.oversold, range->lo, range->hi, range->text)) return f;
        if (auto f = utils::contract::check_range(levels.overbought, range->lo, range->hi, range->text)) return f;
    }
    if (levels.oversold >= levels.overbought)
        return StrategyError::validation(std::string(name) + " oversold must be less than overbought");
    return std::nullopt;
}

// The configuration of `Strategy` (a record with period, oversold and overbought) read as the
// contract reads it; only a supplied one is checked, with check_levels.
template <class Strategy>
error::Result<Levels> read_levels(std::optional<json::Json> config, std::string_view name,
                                  std::optional<LevelRange> range = std::nullopt) {
    const bool supplied = config.has_value();
    auto read = utils::contract::read_config<Strategy>(std::move(config));
    if (!read) return std::unexpected(read.error());
    const Levels levels{*read->period, *read->oversold, *read->overbought};
    if (supplied)
        if (auto f = check_levels(levels, name, range)) return std::unexpected(std::move(*f));
    return levels;
}

// The highs and lows (the closes in place of an absent one) with the closes, checked in this
// order: at least `minimum` highs (InsufficientData(too_short)), then all three one length.
inline error::Result<utils::contract::HighLowClose> high_low_close(const registry::StrategyInput& input,
                                                                   std::size_t minimum, std::string_view too_short) {
    namespace contract = utils::contract;
    const contract::HighLowClose bars{input.closes, contract::series_or_closes(input.highs, input),
                                      contract::series_or_closes(input.lows, input)};
    if (auto f = contract::check_min_length(bars.highs.size(), minimum, too_short))
        return std::unexpected(std::move(*f));
    if (auto f = contract::check_equal_lengths({bars.highs, bars.lows, bars.closes},
                                               "All price arrays must have the same length"))
        return std::unexpected(std::move(*f));
    return bars;
}

// The oscillator leaving an extreme zone: 1 where it crosses up through `oversold`, else -1
// where it crosses down through `overbought`, else 0; n signals.
inline registry::Signals leaving_extremes(std::span<const double> oscillator, std::size_t n, double oversold,
                                          double overbought) {
    using utils::signals::Through;
    return utils::signals::level_cross_signals(oscillator, n, 1, Through::up, oversold, Through::down, overbought);
}

// The contrarian reading, the oscillator entering an extreme zone: 1 where it crosses down
// through `oversold`, else -1 where it crosses up through `overbought`, else 0; n signals, and
// 0 on every bar before `first_bar`.
inline registry::Signals entering_extremes(std::span<const double> oscillator, std::size_t n, double oversold,
                                           double overbought, std::size_t first_bar = 1) {
    using utils::signals::Through;
    return utils::signals::level_cross_signals(oscillator, n, first_bar, Through::down, oversold, Through::up,
                                               overbought);
}

}  // namespace strategies_core::momentum::level_cross
