#include "strategies/registry.h"

#include <iterator>

#include "strategies/buy_and_hold.h"
#include "strategies/composite/adx_rsi.h"
#include "strategies/composite/bb_rsi.h"
#include "strategies/composite/ma_rsi.h"
#include "strategies/momentum/awesome_oscillator.h"
#include "strategies/momentum/cci.h"
#include "strategies/momentum/ichimoku.h"
#include "strategies/momentum/kst.h"
#include "strategies/momentum/momentum.h"
#include "strategies/momentum/roc.h"
#include "strategies/momentum/rsi.h"
#include "strategies/momentum/rsi2.h"
#include "strategies/momentum/stochastic.h"
#include "strategies/momentum/ultimate_oscillator.h"
#include "strategies/momentum/williams_r.h"

namespace strategies_core::registry {
namespace {

// Registration order, oldest first. Every descriptor is constant-initialised where its
// strategy defines it, so this table is complete before any code runs. Adding a strategy is
// one line here, at its position.
constexpr const StrategyDescriptor* STRATEGIES[] = {
    // special
    &buy_and_hold::DESCRIPTOR,
    // composite
    &composite::adx_rsi::DESCRIPTOR,
    &composite::bb_rsi::DESCRIPTOR,
    &composite::ma_rsi::DESCRIPTOR,
    // momentum
    &momentum::awesome_oscillator::DESCRIPTOR,
    &momentum::cci::DESCRIPTOR,
    &momentum::ichimoku::DESCRIPTOR,
    &momentum::kst::DESCRIPTOR,
    &momentum::momentum::DESCRIPTOR,
    &momentum::roc::DESCRIPTOR,
    &momentum::rsi::DESCRIPTOR,
    &momentum::rsi2::DESCRIPTOR,
    &momentum::stochastic::DESCRIPTOR,
    &momentum::ultimate_oscillator::DESCRIPTOR,
    &momentum::williams_r::DESCRIPTOR,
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
