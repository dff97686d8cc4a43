/*
 * Builds three 0/1 signal series from on-chain metrics, prediction-market quotes and price bars.
 * Each strategy fills its configuration with in_force from the defaults function, reads the
 * settled fields, computes its factor or indicator series and then tests each output position. The
 * defaults functions feed both the runners and the published defaults records, so a change to one
 * default changes both. Guards return an all-zero series of the right length instead of failing.
 */
#include "strategies/hexlorins/alternative_data.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "factors/alternative.h"
#include "indicators/primitives.h"

namespace strategies_core::hexlorins::strategies {

namespace {

// Every field's default, used by the runner and published by the defaults record.
AlternativeDataConfig alternative_data_defaults() {
    // Every field is set here. in_force relies on that to fill each field a caller left out.
    return AlternativeDataConfig{
        .exchangeThreshold = 0.05, .exchangePeriod = 7, .oddsThreshold = 0.02, .oddsPeriod = 3};
}
EventDrivenConfig event_driven_defaults() { return EventDrivenConfig{.oddsThreshold = 0.7, .smaPeriod = 20}; }
OnChainConfirmationConfig on_chain_confirmation_defaults() {
    return OnChainConfirmationConfig{.fastEma = 12, .slowEma = 26, .netflowThreshold = 0.1};
}

}  // namespace

Signals alternative_data_strategy(std::span<const OnChainDataPoint> on_chain_data,
                                  std::span<const PredictionMarketPoint> prediction_data,
                                  const std::optional<AlternativeDataConfig>& config) {
    // Each field is filled from the defaults above, so the dereferences below read set values.
    const AlternativeDataConfig cfg = in_force(config, alternative_data_defaults());
    const double exchange_threshold = *cfg.exchangeThreshold;
    const std::uint32_t exchange_period = *cfg.exchangePeriod;
    const double odds_threshold = *cfg.oddsThreshold;
    const std::uint32_t odds_period = *cfg.oddsPeriod;

    // The factor functions take vectors, so the spans are copied. The period is passed as a double
    // here but as an integer to odds_momentum.
    const std::vector<FactorPoint> flow = factors_core::onchain::exchange_flow_momentum(
        std::vector<OnChainDataPoint>(on_chain_data.begin(), on_chain_data.end()),
        static_cast<double>(exchange_period));
    const std::vector<FactorPoint> odds = factors_core::prediction::odds_momentum(
        std::vector<PredictionMarketPoint>(prediction_data.begin(), prediction_data.end()), odds_period);

    // The two series are paired by position only; beyond the shorter one nothing can hold.
    Signals out(std::max(flow.size(), odds.size()), 0);
    // Example: five flow points and three odds points give five outputs; only positions 0 to 2 are
    // tested, and 3 and 4 stay 0.
    const std::size_t both = std::min(flow.size(), odds.size());
    // The comparisons are strict, and a NaN on either side fails them, so such a position stays 0.
    for (std::size_t i = 0; i < both; ++i)
        if (flow[i].value > exchange_threshold && odds[i].value > odds_threshold) out[i] = 1;
    return out;
}

Signals event_driven_strategy(std::span<const PredictionMarketPoint> prediction_data, std::span<const Bar> prices,
                              const std::optional<EventDrivenConfig>& config) {
    // Both defaults are set, so the two dereferences below always read a value.
    const EventDrivenConfig cfg = in_force(config, event_driven_defaults());
    const double odds_threshold = *cfg.oddsThreshold;
    const std::uint32_t period = *cfg.smaPeriod;

    const std::size_t n = prices.size();
    Signals out(n, 0);
    const std::vector<double> closes = closes_of(prices);
    // The moving average has no period 0 and refuses non-finite closes: nothing signals then.
    if (n == 0 || period == 0 || !all_finite(closes) || period >= n) return out;
    // Past the guard the closes are finite and the period lies in 1 .. n-1.
    const std::vector<double> sma = indicators_core::internal::sma::sma_internal(closes, period);

    // Quotes in ascending time (NaN times never qualify, so they are dropped) with the running
    // largest price, so each bar finds the largest price dated at or before it by bisection.
    std::vector<std::pair<double, double>> quotes;
    // Removing NaN times keeps the sort comparator a strict weak order. The sort need not be
    // stable: bisection takes every quote of an equal time together, so their order never changes
    // the maximum found.
    quotes.reserve(prediction_data.size());
    for (const PredictionMarketPoint& p : prediction_data)
        if (!std::isnan(p.time)) quotes.emplace_back(p.time, p.price);
    std::sort(quotes.begin(), quotes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Running maximum; a NaN price is never the largest, and a prefix of only NaN prices has none.
    std::vector<double> running(quotes.size());
    // NaN marks that no number has been seen yet. The first quote replaces it even if that quote
    // is itself NaN.
    double best = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t k = 0; k < quotes.size(); ++k) {
        const double price = quotes[k].second;
        if (std::isnan(best) || price > best) best = price;
        running[k] = best;
    }

    // Bars before the period are skipped, so the moving-average warm-up is never tested.
    for (std::size_t i = period; i < n; ++i) {
        if (!(closes[i] > sma[i])) continue;
        const double t = prices[i].time;
        // A bar with no earlier quote, or with a NaN time, gets 0.0. A negative oddsThreshold
        // therefore lets it pass.
        double largest = 0.0;
        if (!std::isnan(t)) {
            // Example: quote times 1, 2, 3 with prices 0.5, 0.8, 0.6 give running 0.5, 0.8, 0.8. A
            // bar at time 2.5 finds count 2 and largest 0.8, which passes the default 0.7.
            const auto end =
                std::upper_bound(quotes.begin(), quotes.end(), t, [](double v, const auto& q) { return v < q.first; });
            const auto count = static_cast<std::size_t>(end - quotes.begin());
            // A prefix of only NaN prices leaves NaN here, and NaN fails the threshold test below.
            if (count > 0) largest = running[count - 1];
        }
        if (largest > odds_threshold) out[i] = 1;
    }
    return out;
}

Signals on_chain_confirmation_strategy(std::span<const OnChainDataPoint> on_chain_data, std::span<const Bar> prices,
                                       const std::optional<OnChainConfirmationConfig>& config) {
    // Both EMA periods and the threshold are read from the filled configuration.
    const OnChainConfirmationConfig cfg = in_force(config, on_chain_confirmation_defaults());
    const std::uint32_t fast_period = *cfg.fastEma;
    const std::uint32_t slow_period = *cfg.slowEma;
    const double threshold = *cfg.netflowThreshold;

    const std::size_t n = prices.size();
    Signals out(n, 0);
    const std::vector<double> closes = closes_of(prices);
    // Only the slow period is checked against the bar count. Both periods must be nonzero and
    // every close finite.
    if (n == 0 || fast_period == 0 || slow_period == 0 || !all_finite(closes) || slow_period >= n) return out;
    const std::vector<double> fast = indicators_core::internal::ema::ema_internal(closes, fast_period);
    const std::vector<double> slow = indicators_core::internal::ema::ema_internal(closes, slow_period);

    // Only "exchangeNetflow" entries are kept. Each one is copied as a dated factor value so that
    // value_as_of can look it up by bar time.
    std::vector<FactorPoint> netflow;
    for (const OnChainDataPoint& p : on_chain_data)
        if (p.metric == "exchangeNetflow") {
            FactorPoint f;
            f.date = p.time;
            f.value = p.value;
            netflow.push_back(std::move(f));
        }

    // Starting at slowEma, which is at least 1 here, keeps i - 1 in range for the crossing test.
    for (std::size_t i = slow_period; i < n; ++i) {
        // NaN warm-up values fail every comparison, so no crossing is found there.
        if (!(fast[i] > slow[i] && slow[i - 1] >= fast[i - 1])) continue;
        // Example with threshold 0.1: a netflow of -0.15 signals and -0.05 does not. The 0.0
        // fallback passes only when the threshold is negative.
        if (value_as_of(prices[i].time, netflow, 0.0) < -threshold) out[i] = 1;
    }
    return out;
}

json::Json alternative_data_strategy_metadata() {
    return metadata_record("alternative-data", "Alternative Data Strategy",
                           "Combines exchange flow momentum with prediction odds momentum signals");
}

json::Json alternative_data_strategy_defaults() {
    // Only the bounds list is written here; the params come from the same defaults the runner
    // uses.
    return defaults_record(alternative_data_defaults(), {{"exchangeThreshold", 0.01, 0.2, 0.01},
                                                         {"exchangePeriod", 3.0, 30.0, 1.0},
                                                         {"oddsThreshold", 0.01, 0.1, 0.01},
                                                         {"oddsPeriod", 1.0, 10.0, 1.0}});
}

json::Json event_driven_strategy_metadata() {
    // The description is fixed text that names the default values. It does not follow a caller's
    // configuration.
    return metadata_record("event-driven", "Event Driven Strategy",
                           "Enters when prediction market odds>0.7 and price is above SMA(20)");
}

json::Json event_driven_strategy_defaults() {
    return defaults_record(event_driven_defaults(),
                           {{"oddsThreshold", 0.3, 0.95, 0.05}, {"smaPeriod", 5.0, 100.0, 5.0}});
}

json::Json on_chain_confirmation_strategy_metadata() {
    return metadata_record("on-chain-confirmation", "On-Chain Confirmation",
                           "Uses EMA(12/26) crossover with exchange net outflow threshold confirmation");
}

json::Json on_chain_confirmation_strategy_defaults() {
    return defaults_record(
        on_chain_confirmation_defaults(),
        {{"fastEma", 5.0, 50.0, 1.0}, {"slowEma", 10.0, 100.0, 1.0}, {"netflowThreshold", 0.01, 0.5, 0.01}});
}

}  // namespace strategies_core::hexlorins::strategies
