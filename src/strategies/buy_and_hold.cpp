/*
 * Runs the buy-and-hold strategy. The configuration goes through the shared contract reader with
 * the BuyAndHold traits, and a failure is passed straight back. An empty close series is rejected.
 * Otherwise the result is one signal per close, with 1 at the first bar and 0 everywhere else.
 * DESCRIPTOR registers the runner with the defaults and schema functions, which use the same
 * traits.
 */
#include "strategies/buy_and_hold.h"

#include "strategies/utils/contract.h"

namespace strategies_core::buy_and_hold {
namespace {

namespace contract = utils::contract;

struct BuyAndHold {
    using Config = types::configs::BuyAndHoldConfig;
    static constexpr std::string_view config_description = "Buy and Hold Strategy configuration";
    static Config defaults() { return {}; }
};

}  // namespace

error::Result<registry::Signals> buy_and_hold_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config) {
    if (auto read = contract::read_config<BuyAndHold>(std::move(config)); !read) return std::unexpected(read.error());
    const std::size_t n = input.closes.size();
    if (auto failure = contract::check_not_empty(n)) return std::unexpected(*failure);
    // No price is read, so NaN or infinite closes make no difference.
    registry::Signals signals(n, 0);
    // Index 0 exists here because the emptiness check above returns early when n is 0; for
    // example, three closes give {1, 0, 0}.
    signals[0] = 1;
    return signals;
}

json::Json buy_and_hold_strategy_defaults() { return contract::defaults_record<BuyAndHold>(); }

std::string_view buy_and_hold_strategy_params_schema() { return contract::params_schema<BuyAndHold>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "buy_and_hold",
    .name = "Buy and Hold",
    .category = "special",
    .default_timeframes = registry::TIMEFRAMES_1D_1W_1M,
    .description = "Buy on first bar and hold position forever",
    .run = buy_and_hold_strategy_wrapped,
    .defaults = buy_and_hold_strategy_defaults,
    .params_schema = buy_and_hold_strategy_params_schema,
};

}  // namespace strategies_core::buy_and_hold
