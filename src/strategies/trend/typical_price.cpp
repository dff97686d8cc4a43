/*
 * Runs the typical price strategy. Any configuration is read only so that the record can reject
 * it, and at least one close is required. The indicator then returns one typical price per bar
 * from the highs, lows and closes, with the closes standing in for absent highs or lows, and each
 * close is compared with its own bar's value. DESCRIPTOR bundles the run, defaults and schema
 * entries with the strategy's id, name, category, timeframes and description.
 */
#include "strategies/trend/typical_price.h"

#include "indicators/trend/typical_price.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::typical_price {
namespace {

namespace contract = utils::contract;

// Gives the contract templates the configuration type, its schema description and the empty
// default record; unlike the other trend runners, it declares no optimisation bounds.
struct TypicalPrice {
    using Config = types::configs::TypicalPriceConfig;
    static constexpr std::string_view config_description = "Typical Price Strategy configuration";
    static Config defaults() { return {}; }
};

}  // namespace

error::Result<registry::Signals> typical_price_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config) {
    // The read value is dropped because the record has no fields, so this step only serves to
    // reject a configuration the record does not accept.
    if (auto read = contract::read_config<TypicalPrice>(std::move(config)); !read) return std::unexpected(read.error());
    const std::size_t n = input.closes.size();
    // Emptiness is caught here, before the indicator, as the validation error "Input arrays cannot
    // be empty".
    if (auto failure = contract::check_not_empty(n)) return std::unexpected(*failure);

    // When highs and lows are both absent, all three inputs are the closes.
    auto tp = indicators_core::trend::typical_price::typical_price(
        contract::series_or_closes(input.highs, input), contract::series_or_closes(input.lows, input), input.closes);
    // The indicator's error is wrapped into a StrategyError unchanged.
    if (!tp) return std::unexpected(error::StrategyError(std::move(tp.error())));

    // A level rule with no warm-up: every bar is compared.
    registry::Signals signals;
    signals.reserve(n);
    for (std::size_t t = 0; t < n; ++t) {
        const double close = input.closes[t];
        // Example: a close of 10 against a typical price of 9.5 gives 1, against 10.5 gives -1,
        // and against exactly 10 gives 0.
        signals.push_back(close > (*tp)[t] ? 1 : close < (*tp)[t] ? -1 : 0);
    }
    return signals;
}

json::Json typical_price_strategy_defaults() { return contract::defaults_record<TypicalPrice>(); }

std::string_view typical_price_strategy_params_schema() { return contract::params_schema<TypicalPrice>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "typical_price",
    .name = "Typical Price Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when close is above typical price and sell signals when close is below "
        "typical price",
    .run = typical_price_strategy_wrapped,
    .defaults = typical_price_strategy_defaults,
    .params_schema = typical_price_strategy_params_schema,
};

}  // namespace strategies_core::trend::typical_price
