/*
 * Runs one candlestick pattern, chosen by name in the config, as a strategy. The config is read
 * against the Strategy traits, and the name is looked up in the PATTERNS table. The matching entry
 * calls its detector with the four price series and whichever numeric fields that pattern uses,
 * and the resulting series is turned into signals. An unknown name returns a config error that
 * lists every accepted name.
 */
#include "strategies/patterns/candlestick_reversal.h"

#include <iterator>

#include "indicators/patterns/candlesticks.h"
#include "strategies/patterns/frame.h"
#include "strategies/utils/contract.h"

namespace strategies_core::patterns::candlestick_reversal {
namespace {

namespace contract = utils::contract;

// Traits for the contract helpers; the bounds are keyed by JSON names such as bodyRatio.
struct Strategy {
    using Config = types::configs::CandlestickConfig;
    static constexpr std::string_view config_description =
        "Candlestick Reversal Strategy configuration\n\n"
        "The pattern field selects the candlestick pattern to detect, such as \"hammer\", \"shooting_star\" or "
        "\"three_white_soldiers\". Numeric fields given no value fall through to each detector's own per-pattern "
        "defaults.";
    // Only pattern has a value; with the numbers left empty, no one number is forced onto every
    // pattern.
    static Config defaults() {
        return {.pattern = std::string("hammer"),
                .body_ratio = std::nullopt,
                .shadow_multiplier = std::nullopt,
                .trend_bars = std::nullopt,
                .min_body_ratio = std::nullopt,
                .shadow_tolerance = std::nullopt};
    }
    static constexpr contract::Bound bounds[] = {{"bodyRatio", 0.0, 0.5, 0.05},
                                                 {"shadowMultiplier", 1.0, 4.0, 0.5},
                                                 {"trendBars", 2, 10, 1},
                                                 {"minBodyRatio", 0.1, 0.9, 0.1},
                                                 {"shadowTolerance", 0.0, 0.01, 0.0005}};
};

using Config = types::configs::CandlestickConfig;
using View = frame::View;
namespace cs = indicators_core::patterns::candlesticks;

// One candlestick pattern: its name and its source, each numeric field passed on as given (an
// absent one takes the pattern's own default).
struct Pattern {
    // Matched exactly, case included, against the config's pattern string.
    std::string_view name;
    // A plain function pointer, which the captureless lambdas in PATTERNS convert to; each gets
    // the whole config and takes only the fields its detector needs.
    indicators_core::error::SeriesResult (*detect)(View o, View h, View l, View c, const Config& k);
};

// The accepted names, in the order the unknown-pattern message lists them.
constexpr Pattern PATTERNS[] = {
    {"hammer",
     [](View o, View h, View l, View c, const Config& k) {
         // The two flags pick among the four single-candle shapes: true, true here;
         // inverted_hammer is true, false, hanging_man is false, true and shooting_star is false,
         // false.
         return cs::single_candle_signal(o, h, l, c, k.body_ratio, k.shadow_multiplier, k.trend_bars, true, true);
     }},
    {"inverted_hammer",
     [](View o, View h, View l, View c, const Config& k) {
         return cs::single_candle_signal(o, h, l, c, k.body_ratio, k.shadow_multiplier, k.trend_bars, true, false);
     }},
    {"hanging_man",
     [](View o, View h, View l, View c, const Config& k) {
         return cs::single_candle_signal(o, h, l, c, k.body_ratio, k.shadow_multiplier, k.trend_bars, false, true);
     }},
    {"shooting_star",
     [](View o, View h, View l, View c, const Config& k) {
         return cs::single_candle_signal(o, h, l, c, k.body_ratio, k.shadow_multiplier, k.trend_bars, false, false);
     }},
    {"spinning_top", [](View o, View h, View l, View c,
                        const Config& k) { return cs::spinning_top(o, h, l, c, k.body_ratio, k.trend_bars); }},
    {"long_legged_doji",
     [](View o, View h, View l, View c, const Config& k) {
         return cs::long_legged_doji(o, h, l, c, k.body_ratio, k.shadow_multiplier, k.trend_bars);
     }},
    {"dragonfly_doji",
     [](View o, View h, View l, View c, const Config& k) {
         return cs::dragonfly_doji(o, h, l, c, k.body_ratio, k.shadow_multiplier, k.trend_bars);
     }},
    {"gravestone_doji",
     [](View o, View h, View l, View c, const Config& k) {
         // In the paired entries that follow, the last argument is true for the first name of each
         // pair (such as bullish_harami, tweezer_bottom and three_inside_up) and false for its
         // partner; piercing_line and dark_cloud_cover ignore the config entirely.
         return cs::gravestone_doji(o, h, l, c, k.body_ratio, k.shadow_multiplier, k.trend_bars);
     }},
    {"bullish_harami", [](View o, View h, View l, View c,
                          const Config& k) { return cs::harami_internal(o, h, l, c, k.body_ratio, true); }},
    {"bearish_harami", [](View o, View h, View l, View c,
                          const Config& k) { return cs::harami_internal(o, h, l, c, k.body_ratio, false); }},
    {"piercing_line",
     [](View o, View h, View l, View c, const Config&) { return cs::piercing_internal(o, h, l, c, true); }},
    {"dark_cloud_cover",
     [](View o, View h, View l, View c, const Config&) { return cs::piercing_internal(o, h, l, c, false); }},
    {"tweezer_bottom", [](View o, View h, View l, View c,
                          const Config& k) { return cs::tweezer_internal(o, h, l, c, k.shadow_tolerance, true); }},
    {"tweezer_top", [](View o, View h, View l, View c,
                       const Config& k) { return cs::tweezer_internal(o, h, l, c, k.shadow_tolerance, false); }},
    {"three_white_soldiers", [](View o, View h, View l, View c,
                                const Config& k) { return cs::soldiers_internal(o, h, l, c, k.min_body_ratio, true); }},
    {"three_black_crows", [](View o, View h, View l, View c,
                             const Config& k) { return cs::soldiers_internal(o, h, l, c, k.min_body_ratio, false); }},
    {"three_inside_up", [](View o, View h, View l, View c,
                           const Config& k) { return cs::inside_internal(o, h, l, c, k.min_body_ratio, true); }},
    {"three_inside_down", [](View o, View h, View l, View c,
                             const Config& k) { return cs::inside_internal(o, h, l, c, k.min_body_ratio, false); }},
    {"three_outside_up", [](View o, View h, View l, View c,
                            const Config& k) { return cs::outside_internal(o, h, l, c, k.min_body_ratio, true); }},
    {"three_outside_down", [](View o, View h, View l, View c,
                              const Config& k) { return cs::outside_internal(o, h, l, c, k.min_body_ratio, false); }},
    {"abandoned_baby", [](View o, View h, View l, View c, const Config& k) {
         // This is the only entry that takes both body_ratio and min_body_ratio, and it has no
         // bullish or bearish flag.
         return cs::abandoned_baby(o, h, l, c, k.body_ratio, k.min_body_ratio);
     }}};

// Builds the message from the table, so a new entry is listed with no further change; for 'doji'
// it starts "Unknown candlestick pattern 'doji'. Valid patterns: hammer, inverted_hammer" and ends
// with abandoned_baby.
std::string unknown_pattern(const std::string& name) {
    std::string text = "Unknown candlestick pattern '" + name + "'. Valid patterns: ";
    for (std::size_t i = 0; i < std::size(PATTERNS); ++i) {
        if (i != 0) text += ", ";
        text += PATTERNS[i].name;
    }
    return text;
}

}  // namespace

error::Result<registry::Signals> candlestick_reversal_strategy_wrapped(const registry::StrategyInput& input,
                                                                       std::optional<json::Json> config) {
    auto cfg = contract::read_config<Strategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // The numeric fields stay absent where not given: each pattern has its own defaults.
    const std::string& name = *cfg->pattern;
    const Pattern* pattern = nullptr;
    // The loop does not stop at a match; the table's names are distinct, so at most one entry is
    // found.
    for (const Pattern& p : PATTERNS)
        if (p.name == name) pattern = &p;
    // An empty or misspelt name, or "Hammer", lands here because the match is case-sensitive.
    if (pattern == nullptr) return std::unexpected(error::StrategyError::config(unknown_pattern(name)));
    const frame::Bars b = frame::bars_of(input);
    // The whole config goes to the entry; fields that the pattern does not use, such as trendBars
    // with three_white_soldiers, are accepted and ignored.
    auto series = pattern->detect(b.opens, b.highs, b.lows, b.closes, *cfg);
    if (!series) return std::unexpected(error::StrategyError(series.error()));
    return frame::to_signals(*series);
}

json::Json candlestick_reversal_strategy_defaults() { return contract::defaults_record<Strategy>(); }

std::string_view candlestick_reversal_strategy_params_schema() { return contract::params_schema<Strategy>(); }

// constinit makes the descriptor constant-initialised, so its id and function pointers are in
// place before any dynamic initialisation runs.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "candlestick_reversal",
    .name = "Candlestick Reversal Strategy",
    .category = "patterns",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Detects Japanese candlestick reversal patterns selected via the pattern parameter",
    .run = candlestick_reversal_strategy_wrapped,
    .defaults = candlestick_reversal_strategy_defaults,
    .params_schema = candlestick_reversal_strategy_params_schema,
};

}  // namespace strategies_core::patterns::candlestick_reversal
