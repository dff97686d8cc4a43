#include "strategies/registry.h"

#include <iterator>

#include "strategies/buy_and_hold.h"
#include "strategies/patterns/break_of_structure.h"
#include "strategies/patterns/candlestick_reversal.h"
#include "strategies/patterns/cup_and_handle.h"
#include "strategies/patterns/diamond.h"
#include "strategies/patterns/double_top_bottom.h"
#include "strategies/patterns/elliott_wave.h"
#include "strategies/patterns/flags_pennants.h"
#include "strategies/patterns/head_and_shoulders.h"
#include "strategies/patterns/power_of_three.h"
#include "strategies/patterns/rounding.h"
#include "strategies/patterns/triangle.h"
#include "strategies/patterns/triple_top_bottom.h"
#include "strategies/patterns/wedge.h"
#include "strategies/trend/absolute_price_oscillator.h"
#include "strategies/trend/adx.h"
#include "strategies/trend/alma_crossover.h"
#include "strategies/trend/alma_hma_divergence.h"
#include "strategies/trend/aroon.h"
#include "strategies/trend/balance_of_power.h"
#include "strategies/trend/chande_forecast_oscillator.h"
#include "strategies/trend/dmi.h"
#include "strategies/trend/dual_kama_crossover.h"
#include "strategies/trend/fibonacci_retracement.h"
#include "strategies/trend/hma_trend.h"
#include "strategies/trend/kama_slope.h"
#include "strategies/trend/kama_trend.h"
#include "strategies/trend/kdj.h"
#include "strategies/trend/larsson.h"
#include "strategies/trend/lin_reg_channel.h"
#include "strategies/trend/lin_reg_slope.h"
#include "strategies/trend/ma_crossover.h"
#include "strategies/trend/macd.h"
#include "strategies/trend/macd_crossover.h"
#include "strategies/trend/parabolic_sar.h"
#include "strategies/trend/pivot_points.h"
#include "strategies/trend/sma_vwap_crossover.h"
#include "strategies/trend/super_trend.h"
#include "strategies/trend/typical_price.h"
#include "strategies/trend/vortex.h"
#include "strategies/trend/vwma.h"
#include "strategies/trend/wma_confirmation.h"
#include "strategies/trend/wma_momentum.h"

namespace strategies_core::registry {
namespace {

// Registration order, oldest first. Every descriptor is constant-initialised where its
// strategy defines it, so this table is complete before any code runs. Adding a strategy is
// one line here, at its position.
constexpr const StrategyDescriptor* STRATEGIES[] = {
    // special
    &buy_and_hold::DESCRIPTOR,  // 1
    // patterns
    &patterns::break_of_structure::DESCRIPTOR,  // 30
    &patterns::candlestick_reversal::DESCRIPTOR,  // 33
    &patterns::cup_and_handle::DESCRIPTOR,  // 35
    &patterns::diamond::DESCRIPTOR,  // 36
    &patterns::double_top_bottom::DESCRIPTOR,  // 37
    &patterns::elliott_wave::DESCRIPTOR,  // 38
    &patterns::flags_pennants::DESCRIPTOR,  // 39
    &patterns::head_and_shoulders::DESCRIPTOR,  // 40
    &patterns::power_of_three::DESCRIPTOR,  // 42
    &patterns::rounding::DESCRIPTOR,  // 44
    &patterns::triangle::DESCRIPTOR,  // 45
    &patterns::triple_top_bottom::DESCRIPTOR,  // 46
    &patterns::wedge::DESCRIPTOR,  // 47
    // trend
    &trend::absolute_price_oscillator::DESCRIPTOR,  // 52
    &trend::adx::DESCRIPTOR,  // 53
    &trend::alma_crossover::DESCRIPTOR,  // 54
    &trend::alma_hma_divergence::DESCRIPTOR,  // 55
    &trend::aroon::DESCRIPTOR,  // 56
    &trend::balance_of_power::DESCRIPTOR,  // 57
    &trend::chande_forecast_oscillator::DESCRIPTOR,  // 58
    &trend::dmi::DESCRIPTOR,  // 59
    &trend::dual_kama_crossover::DESCRIPTOR,  // 60
    &trend::fibonacci_retracement::DESCRIPTOR,  // 61
    &trend::hma_trend::DESCRIPTOR,  // 62
    &trend::kama_slope::DESCRIPTOR,  // 63
    &trend::kama_trend::DESCRIPTOR,  // 64
    &trend::kdj::DESCRIPTOR,  // 65
    &trend::larsson::DESCRIPTOR,  // 66
    &trend::lin_reg_channel::DESCRIPTOR,  // 67
    &trend::lin_reg_slope::DESCRIPTOR,  // 68
    &trend::ma_crossover::DESCRIPTOR,  // 69
    &trend::macd::DESCRIPTOR,  // 70
    &trend::macd_crossover::DESCRIPTOR,  // 71
    &trend::parabolic_sar::DESCRIPTOR,  // 72
    &trend::pivot_points::DESCRIPTOR,  // 73
    &trend::sma_vwap_crossover::DESCRIPTOR,  // 74
    &trend::super_trend::DESCRIPTOR,  // 75
    &trend::typical_price::DESCRIPTOR,  // 76
    &trend::vortex::DESCRIPTOR,  // 77
    &trend::vwma::DESCRIPTOR,  // 78
    &trend::wma_confirmation::DESCRIPTOR,  // 79
    &trend::wma_momentum::DESCRIPTOR,  // 80
};

}  // namespace

std::vector<const StrategyDescriptor*> get_strategy_descriptors() {
    return {std::rbegin(STRATEGIES), std::rend(STRATEGIES)};
}

std::expected<types::results::StrategyRegistry, std::string> build_strategy_registry(
    std::span<const StrategyDescriptor* const> walk) {
    types::results::StrategyRegistry view;
    for (const StrategyDescriptor* d : walk) {
        types::results::StrategyDefinition definition{
            std::string(d->id), std::string(d->name), std::string(d->category), {}, std::string(d->description)};
        for (std::string_view t : d->default_timeframes) definition.default_timeframes.emplace_back(t);
        view.strategies.insert_or_assign(std::string(d->id), std::move(definition));
    }
    // The metadata records replace the definitions built above under their strategy's id.
    for (const StrategyDescriptor* d : walk) {
        if (d->metadata == nullptr) continue;
        auto definition = types::results::definition_from_json(d->metadata());
        if (!definition)
            return std::unexpected("invalid strategy metadata for `" + std::string(d->id) + "`: " + definition.error());
        view.strategies.insert_or_assign(std::string(d->id), std::move(*definition));
    }
    return view;
}

std::expected<types::results::StrategyRegistry, std::string> get_strategy_registry() {
    return build_strategy_registry(get_strategy_descriptors());
}

const std::unordered_map<std::string, StrategyRunner>& strategy_runners() {
    // Built by the first caller; a concurrent first caller waits for that build.
    static const std::unordered_map<std::string, StrategyRunner> runners = [] {
        std::unordered_map<std::string, StrategyRunner> map;
        // Walk order: the earliest registration would win a repeated id (none repeats).
        for (const StrategyDescriptor* d : get_strategy_descriptors()) map.insert_or_assign(std::string(d->id), d->run);
        return map;
    }();
    return runners;
}

StrategyRunner find_strategy_runner(std::string_view id) {
    const auto& runners = strategy_runners();
    const auto it = runners.find(std::string(id));
    return it == runners.end() ? nullptr : it->second;
}

}  // namespace strategies_core::registry
