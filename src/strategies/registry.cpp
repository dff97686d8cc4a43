/*
 * Keeps a compile-time table of pointers to each strategy's constant descriptor, in registration
 * order, and derives every read path from it. get_strategy_descriptors reverses the table into
 * walk order. build_strategy_registry turns a walk into the id-to-definition view, and a
 * descriptor's metadata record replaces the definition made from its plain fields.
 * strategy_runners turns the same walk into an id-to-runner map that is built once and then
 * shared, and find_strategy_runner is the lookup over that map. The lazily built map is the only
 * state here that is set after start-up.
 */
#include "strategies/registry.h"

#include <iterator>

#include "strategies/buy_and_hold.h"
#include "strategies/composite/adx_rsi.h"
#include "strategies/composite/bb_rsi.h"
#include "strategies/composite/double_top_stochastic.h"
#include "strategies/composite/flag_pennant_macd.h"
#include "strategies/composite/ma_rsi.h"
#include "strategies/composite/macd_rsi.h"
#include "strategies/composite/macd_stochastic.h"
#include "strategies/composite/mfi_obv.h"
#include "strategies/composite/obv_rsi.h"
#include "strategies/composite/roc_obv_rsi.h"
#include "strategies/composite/rsi_macd.h"
#include "strategies/composite/triangle_rsi.h"
#include "strategies/composite/volume_profile_rsi.h"
#include "strategies/composite/vwap_ema_rsi.h"
#include "strategies/composite/vwap_macd.h"
#include "strategies/composite/vwap_rsi.h"
#include "strategies/composite/vwap_stochastic.h"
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
#include "strategies/patterns/break_of_structure.h"
#include "strategies/patterns/broadening.h"
#include "strategies/patterns/bump_and_run.h"
#include "strategies/patterns/candlestick_reversal.h"
#include "strategies/patterns/channels.h"
#include "strategies/patterns/cup_and_handle.h"
#include "strategies/patterns/diamond.h"
#include "strategies/patterns/double_top_bottom.h"
#include "strategies/patterns/elliott_wave.h"
#include "strategies/patterns/flags_pennants.h"
#include "strategies/patterns/head_and_shoulders.h"
#include "strategies/patterns/island_reversal.h"
#include "strategies/patterns/power_of_three.h"
#include "strategies/patterns/rectangle.h"
#include "strategies/patterns/rounding.h"
#include "strategies/patterns/triangle.h"
#include "strategies/patterns/triple_top_bottom.h"
#include "strategies/patterns/wedge.h"
#include "strategies/statistics/cointegration.h"
#include "strategies/statistics/correlation_pair.h"
#include "strategies/statistics/correlation_reversion.h"
#include "strategies/statistics/percent_rank.h"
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
#include "strategies/volatility/acceleration_bands.h"
#include "strategies/volatility/atr_threshold.h"
#include "strategies/volatility/atr_volatility_threshold.h"
#include "strategies/volatility/bollinger_bands_breakout.h"
#include "strategies/volatility/bollinger_bands_mean_reversion.h"
#include "strategies/volatility/donchian_breakout.h"
#include "strategies/volatility/donchian_reversion.h"
#include "strategies/volatility/keltner_channel_breakout.h"
#include "strategies/volatility/keltner_channel_reversion.h"
#include "strategies/volatility/keltner_volatility_breakout.h"
#include "strategies/volatility/mad_reversion.h"
#include "strategies/volatility/opening_range_breakout.h"
#include "strategies/volatility/oskren_ribbons_strategy.h"
#include "strategies/volatility/pairs_trading.h"
#include "strategies/volatility/projection_oscillator.h"
#include "strategies/volatility/standard_deviation.h"
#include "strategies/volatility/variance_stop.h"
#include "strategies/volatility/volatility_adjusted.h"
#include "strategies/volatility/z_score_breakout.h"
#include "strategies/volatility/z_score_reversion.h"
#include "strategies/volume/accumulation_distribution.h"
#include "strategies/volume/chaikin_money_flow.h"
#include "strategies/volume/ease_of_movement.h"
#include "strategies/volume/force_index.h"
#include "strategies/volume/money_flow_index.h"
#include "strategies/volume/negative_volume_index.h"
#include "strategies/volume/obv.h"
#include "strategies/volume/obv_confirmation.h"
#include "strategies/volume/volume_price_trend.h"
#include "strategies/volume/volume_weighted_average_price.h"
#include "strategies/volume/vwap_breakout.h"
#include "strategies/volume/vwap_reversion.h"

namespace strategies_core::registry {
namespace {

// Registration order, oldest first. Every descriptor is constant-initialised where its
// strategy defines it, so this table is complete before any code runs. Adding a strategy is
// one line here, at its position.
constexpr const StrategyDescriptor* STRATEGIES[] = {
    // special
    &buy_and_hold::DESCRIPTOR,  // 1
    // composite
    &composite::adx_rsi::DESCRIPTOR,                // 2
    &composite::bb_rsi::DESCRIPTOR,                 // 3
    &composite::double_top_stochastic::DESCRIPTOR,  // 4
    &composite::flag_pennant_macd::DESCRIPTOR,      // 5
    &composite::ma_rsi::DESCRIPTOR,                 // 6
    &composite::macd_rsi::DESCRIPTOR,               // 7
    &composite::macd_stochastic::DESCRIPTOR,        // 8
    &composite::mfi_obv::DESCRIPTOR,                // 9
    &composite::obv_rsi::DESCRIPTOR,                // 10
    &composite::roc_obv_rsi::DESCRIPTOR,            // 11
    &composite::rsi_macd::DESCRIPTOR,               // 12
    &composite::triangle_rsi::DESCRIPTOR,           // 13
    &composite::volume_profile_rsi::DESCRIPTOR,     // 14
    &composite::vwap_ema_rsi::DESCRIPTOR,           // 15
    &composite::vwap_macd::DESCRIPTOR,              // 16
    &composite::vwap_rsi::DESCRIPTOR,               // 17
    &composite::vwap_stochastic::DESCRIPTOR,        // 18
    // momentum
    &momentum::awesome_oscillator::DESCRIPTOR,   // 19
    &momentum::cci::DESCRIPTOR,                  // 20
    &momentum::ichimoku::DESCRIPTOR,             // 21
    &momentum::kst::DESCRIPTOR,                  // 22
    &momentum::momentum::DESCRIPTOR,             // 23
    &momentum::roc::DESCRIPTOR,                  // 24
    &momentum::rsi::DESCRIPTOR,                  // 25
    &momentum::rsi2::DESCRIPTOR,                 // 26
    &momentum::stochastic::DESCRIPTOR,           // 27
    &momentum::ultimate_oscillator::DESCRIPTOR,  // 28
    &momentum::williams_r::DESCRIPTOR,           // 29
    // patterns
    &patterns::break_of_structure::DESCRIPTOR,    // 30
    &patterns::broadening::DESCRIPTOR,            // 31
    &patterns::bump_and_run::DESCRIPTOR,          // 32
    &patterns::candlestick_reversal::DESCRIPTOR,  // 33
    &patterns::channels::DESCRIPTOR,              // 34
    &patterns::cup_and_handle::DESCRIPTOR,        // 35
    &patterns::diamond::DESCRIPTOR,               // 36
    &patterns::double_top_bottom::DESCRIPTOR,     // 37
    &patterns::elliott_wave::DESCRIPTOR,          // 38
    &patterns::flags_pennants::DESCRIPTOR,        // 39
    &patterns::head_and_shoulders::DESCRIPTOR,    // 40
    &patterns::island_reversal::DESCRIPTOR,       // 41
    &patterns::power_of_three::DESCRIPTOR,        // 42
    &patterns::rectangle::DESCRIPTOR,             // 43
    &patterns::rounding::DESCRIPTOR,              // 44
    &patterns::triangle::DESCRIPTOR,              // 45
    &patterns::triple_top_bottom::DESCRIPTOR,     // 46
    &patterns::wedge::DESCRIPTOR,                 // 47
    // statistics
    &statistics::cointegration::DESCRIPTOR,          // 48
    &statistics::correlation_pair::DESCRIPTOR,       // 49
    &statistics::correlation_reversion::DESCRIPTOR,  // 50
    &statistics::percent_rank::DESCRIPTOR,           // 51
    // trend
    &trend::absolute_price_oscillator::DESCRIPTOR,   // 52
    &trend::adx::DESCRIPTOR,                         // 53
    &trend::alma_crossover::DESCRIPTOR,              // 54
    &trend::alma_hma_divergence::DESCRIPTOR,         // 55
    &trend::aroon::DESCRIPTOR,                       // 56
    &trend::balance_of_power::DESCRIPTOR,            // 57
    &trend::chande_forecast_oscillator::DESCRIPTOR,  // 58
    &trend::dmi::DESCRIPTOR,                         // 59
    &trend::dual_kama_crossover::DESCRIPTOR,         // 60
    &trend::fibonacci_retracement::DESCRIPTOR,       // 61
    &trend::hma_trend::DESCRIPTOR,                   // 62
    &trend::kama_slope::DESCRIPTOR,                  // 63
    &trend::kama_trend::DESCRIPTOR,                  // 64
    &trend::kdj::DESCRIPTOR,                         // 65
    &trend::larsson::DESCRIPTOR,                     // 66
    &trend::lin_reg_channel::DESCRIPTOR,             // 67
    &trend::lin_reg_slope::DESCRIPTOR,               // 68
    &trend::ma_crossover::DESCRIPTOR,                // 69
    &trend::macd::DESCRIPTOR,                        // 70
    &trend::macd_crossover::DESCRIPTOR,              // 71
    &trend::parabolic_sar::DESCRIPTOR,               // 72
    &trend::pivot_points::DESCRIPTOR,                // 73
    &trend::sma_vwap_crossover::DESCRIPTOR,          // 74
    &trend::super_trend::DESCRIPTOR,                 // 75
    &trend::typical_price::DESCRIPTOR,               // 76
    &trend::vortex::DESCRIPTOR,                      // 77
    &trend::vwma::DESCRIPTOR,                        // 78
    &trend::wma_confirmation::DESCRIPTOR,            // 79
    &trend::wma_momentum::DESCRIPTOR,                // 80
    // volatility
    &volatility::acceleration_bands::DESCRIPTOR,              // 81
    &volatility::atr_threshold::DESCRIPTOR,                   // 82
    &volatility::atr_volatility_threshold::DESCRIPTOR,        // 83
    &volatility::bollinger_bands_breakout::DESCRIPTOR,        // 84
    &volatility::bollinger_bands_mean_reversion::DESCRIPTOR,  // 85
    &volatility::donchian_breakout::DESCRIPTOR,               // 86
    &volatility::donchian_reversion::DESCRIPTOR,              // 87
    &volatility::keltner_channel_breakout::DESCRIPTOR,        // 88
    &volatility::keltner_channel_reversion::DESCRIPTOR,       // 89
    &volatility::keltner_volatility_breakout::DESCRIPTOR,     // 90
    &volatility::mad_reversion::DESCRIPTOR,                   // 91
    &volatility::opening_range_breakout::DESCRIPTOR,          // 92
    &volatility::pairs_trading::DESCRIPTOR,                   // 93
    &volatility::projection_oscillator::DESCRIPTOR,           // 94
    &volatility::oskren_ribbons_strategy::DESCRIPTOR,         // 95
    &volatility::standard_deviation::DESCRIPTOR,              // 96
    &volatility::variance_stop::DESCRIPTOR,                   // 97
    &volatility::volatility_adjusted::DESCRIPTOR,             // 98
    &volatility::z_score_breakout::DESCRIPTOR,                // 99
    &volatility::z_score_reversion::DESCRIPTOR,               // 100
    // volume
    &volume::accumulation_distribution::DESCRIPTOR,      // 101
    &volume::chaikin_money_flow::DESCRIPTOR,             // 102
    &volume::ease_of_movement::DESCRIPTOR,               // 103
    &volume::force_index::DESCRIPTOR,                    // 104
    &volume::money_flow_index::DESCRIPTOR,               // 105
    &volume::negative_volume_index::DESCRIPTOR,          // 106
    &volume::obv::DESCRIPTOR,                            // 107
    &volume::obv_confirmation::DESCRIPTOR,               // 108
    &volume::volume_price_trend::DESCRIPTOR,             // 109
    &volume::volume_weighted_average_price::DESCRIPTOR,  // 110
    &volume::vwap_breakout::DESCRIPTOR,                  // 111
    &volume::vwap_reversion::DESCRIPTOR,                 // 112
};

}  // namespace

// Returns a fresh vector on every call, so callers may keep or reorder it without touching the
// table. The pointers refer to descriptors with static storage, so they stay valid for the life of
// the program.
std::vector<const StrategyDescriptor*> get_strategy_descriptors() {
    // The reverse iterators build the vector back to front. Its first element is the last table
    // entry (vwap_reversion) and its last element is buy_and_hold. Appending a strategy at the end
    // of the table therefore puts it first in walk order.
    return {std::rbegin(STRATEGIES), std::rend(STRATEGIES)};
}

namespace {

// Copies the five descriptor values from string_views into owned strings of a StrategyDefinition,
// so the result no longer depends on the descriptor's storage. The run, defaults, params_schema
// and metadata pointers are not carried over.
types::results::StrategyDefinition definition_of(const StrategyDescriptor& d) {
    // The aggregate order is id, name, category, timeframes, description. The timeframes start as
    // an empty vector and are filled one by one below.
    types::results::StrategyDefinition definition{
        std::string(d.id), std::string(d.name), std::string(d.category), {}, std::string(d.description)};
    // Each view becomes its own std::string, in the descriptor's order, and an empty span leaves
    // the list empty. For TIMEFRAMES_4H_1D this yields "4h" then "1d".
    for (std::string_view t : d.default_timeframes) definition.default_timeframes.emplace_back(t);
    return definition;
}

}  // namespace

// Goes through definition_of and the shared to_json. The record is therefore built from the same
// StrategyDefinition type that build_strategy_registry reads metadata records back into.
json::Json descriptor_record(const StrategyDescriptor& d) { return types::results::to_json(definition_of(d)); }

// Makes two passes over the same walk. The first gives every id a definition from its descriptor,
// and the second overwrites the ids whose descriptor has a metadata function. The passes must keep
// this order, or a descriptor-built definition would overwrite the metadata one.
std::expected<types::results::StrategyRegistry, std::string> build_strategy_registry(
    std::span<const StrategyDescriptor* const> walk) {
    // Starts empty, so an empty walk returns an empty view and no error.
    types::results::StrategyRegistry view;
    // insert_or_assign overwrites, so a repeated id keeps the entry of the last descriptor walked.
    // In the default newest-first walk that is the oldest registration, the same one
    // strategy_runners keeps.
    for (const StrategyDescriptor* d : walk) view.strategies.insert_or_assign(std::string(d->id), definition_of(*d));
    // The metadata records replace the definitions built above under their strategy's id.
    for (const StrategyDescriptor* d : walk) {
        // A null metadata pointer, the default in StrategyDescriptor, leaves the descriptor's own
        // values standing.
        if (d->metadata == nullptr) continue;
        // metadata() is called anew on every build. Its record is parsed by the same
        // definition_from_json reader used for any record.
        auto definition = types::results::definition_from_json(d->metadata());
        // The first record that fails to parse ends the build. The partly filled view is dropped,
        // and only the error text, naming the descriptor's id, is returned.
        if (!definition)
            return std::unexpected("invalid strategy metadata for `" + std::string(d->id) + "`: " + definition.error());
        // The key is the descriptor's id, not any id inside the record, so a record cannot move
        // its definition to another key.
        view.strategies.insert_or_assign(std::string(d->id), std::move(*definition));
    }
    return view;
}

// Walks the full table newest first. Each call rebuilds the view and calls every metadata function
// again.
std::expected<types::results::StrategyRegistry, std::string> get_strategy_registry() {
    return build_strategy_registry(get_strategy_descriptors());
}

// The map holds copies of the run pointers keyed by owned id strings, so lookups never touch the
// descriptors again.
const std::unordered_map<std::string, StrategyRunner>& strategy_runners() {
    // Built by the first caller; a concurrent first caller waits for that build.
    static const std::unordered_map<std::string, StrategyRunner> runners = [] {
        std::unordered_map<std::string, StrategyRunner> map;
        // Walk order: the earliest registration would win a repeated id (none repeats).
        for (const StrategyDescriptor* d : get_strategy_descriptors()) map.insert_or_assign(std::string(d->id), d->run);
        return map;
    }();
    // The reference stays valid for the life of the program. The map is never changed after its
    // build, so concurrent readers take no lock.
    return runners;
}

// Exact match only: the id is neither trimmed nor case-folded.
StrategyRunner find_strategy_runner(std::string_view id) {
    const auto& runners = strategy_runners();
    // The map is keyed by std::string with the default hash, so each call copies the view into a
    // temporary string for the lookup.
    const auto it = runners.find(std::string(id));
    // A null runner tells the caller that no strategy has this id. A found pointer is returned by
    // value.
    return it == runners.end() ? nullptr : it->second;
}

}  // namespace strategies_core::registry
