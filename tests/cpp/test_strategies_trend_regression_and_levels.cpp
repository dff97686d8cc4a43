// Unit test of the trend strategies' parts that no Python call reaches: non-finite prices
// (run_strategy refuses them before any runner), the consolidation test, the offset
// conversion and the parameter-schema texts.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "check.h"
#include "strategies/trend/chande_forecast_oscillator.h"
#include "strategies/trend/fibonacci_retracement.h"
#include "strategies/trend/kdj.h"
#include "strategies/trend/larsson.h"
#include "strategies/trend/lin_reg_channel.h"
#include "strategies/trend/lin_reg_slope.h"
#include "strategies/trend/pivot_points.h"
#include "strategies/trend/sma_vwap_crossover.h"
#include "strategies/utils/signals.h"

namespace {

using unit::check;
using unit::check_text;
namespace registry = strategies_core::registry;
namespace signals = strategies_core::utils::signals;
namespace trend = strategies_core::trend;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// The refusal text every runner in test_non_finite_prices must return unchanged.
constexpr const char* non_finite = "Input contains a non-finite value (NaN or Infinity)";

// A Gaussian random walk starting from 100; the fixed seed makes each series the same on every
// run, and the first element is already one step away from 100.
std::vector<double> walk(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> step(0.0, 1.0);
    std::vector<double> v(n);
    double x = 100.0;
    for (auto& e : v) e = x += step(rng);
    return v;
}

registry::StrategyInput closes_only(std::vector<double> closes) {
    registry::StrategyInput input;
    input.closes = std::move(closes);
    return input;
}

// A successful result becomes "(signals)", so comparing it with an expected error still shows a
// readable mismatch.
std::string error_text(const strategies_core::error::Result<registry::Signals>& r) {
    return r ? std::string("(signals)") : r.error().message();
}

void test_is_consolidating() {
    // Arguments are the series, the bar, the lookback and the threshold; for bar 3 with lookback 2
    // the window is bars 2..3: highest high 3, lowest low 1.5 once the NaN is skipped, range 1.5,
    // divided by the close of 100 gives 0.015.
    const std::vector<double> highs{1.0, nan, 3.0, 2.0}, lows{0.5, 1.0, nan, 1.5}, closes{1.0, 1.0, 100.0, 100.0};
    // window bars 2..3: hi 3, lo 1.5 (NaN skipped): ratio 0.015
    check(signals::is_consolidating(highs, lows, closes, 3, 2, 0.015), "threshold equal to the ratio");
    check(!signals::is_consolidating(highs, lows, closes, 3, 2, 0.0149), "threshold below the ratio");
    // Bar 1 with lookback 2 has no full window, so even a threshold of 1e9 gives false.
    check(!signals::is_consolidating(highs, lows, closes, 1, 2, 1e9), "no full window before bar lookback");
    check(!signals::is_consolidating(highs, lows, closes, 3, -1, 1e9), "negative lookback");
    // A lookback of 0 gives an empty window whose range is −inf, so the ratio passes even a
    // threshold of −1e300.
    check(signals::is_consolidating(highs, lows, closes, 0, 0, -1e300), "lookback 0: range -inf");
    const std::vector<double> all_nan{nan, nan, nan};
    check(signals::is_consolidating(all_nan, all_nan, std::vector<double>{1.0, 1.0, 1.0}, 2, 2, -1e300),
          "a window without numbers has range -inf");
    // A NaN close at the tested bar gives false even with the largest threshold.
    check(!signals::is_consolidating(highs, lows, std::vector<double>{1.0, 1.0, 1.0, nan}, 3, 2, 1e300),
          "a NaN close is not consolidating");
    check(!signals::is_consolidating(highs, lows, closes, 9, 2, 1e300), "a bar past the end");

    // The sliding form agrees with the rescan, NaN values and zero closes included.
    std::vector<double> h = walk(300, 1), l = walk(300, 2), c = walk(300, 3);
    // NaN highs every 7 bars, NaN lows every 11 and NaN closes every 13, with bars 50..69 NaN in
    // both highs and lows, test skipped values and windows without any numbers.
    for (std::size_t i = 0; i < 300; i += 7) h[i] = nan;
    for (std::size_t i = 0; i < 300; i += 11) l[i] = nan;
    for (std::size_t i = 50; i < 70; ++i) h[i] = l[i] = nan;
    for (std::size_t i = 0; i < 300; i += 13) c[i] = nan;
    // A zero close and a negative-zero close test the division by the close at bars 100 and 101.
    c[100] = 0.0;
    c[101] = -0.0;
    // Lowering the lows by 110 puts them far below the highs, so most windows have a large
    // positive range.
    for (std::size_t i = 0; i < 300; ++i) l[i] = std::isnan(l[i]) ? l[i] : l[i] - 110.0;
    // The lookbacks include a negative one, zero, exactly the series length of 300 and one far
    // past it; the thresholds span both extremes.
    for (std::int64_t lookback : {-3, 0, 1, 2, 10, 25, 299, 300, 5000})
        for (double threshold : {-1e300, 0.0, 0.05, 0.5, 1e300}) {
            const auto bulk = signals::consolidating_bars(h, l, c, lookback, threshold);
            bool same = bulk.size() == c.size();
            for (std::size_t i = 0; same && i < c.size(); ++i)
                same = bulk[i] == signals::is_consolidating(h, l, c, i, lookback, threshold);
            check(same, "consolidating_bars agrees with is_consolidating, lookback " + std::to_string(lookback));
        }
}

void test_offset_bars() {
    using trend::lin_reg_channel::offset_bars;
    // NaN, negative and below-one offsets all become 0 bars.
    check(offset_bars(nan) == 0 && offset_bars(-inf) == 0 && offset_bars(-1.5) == 0 && offset_bars(0.9) == 0,
          "offsets below 1 give 0");
    check(offset_bars(1.9) == 1 && offset_bars(2.0) == 2, "fractions cut toward zero");
    // Offsets cut toward zero and saturate at 4294967295: 4294967294.5 gives 4294967294, while
    // 1e300 and infinity give the maximum.
    check(offset_bars(4294967294.5) == 4294967294u && offset_bars(4294967295.0) == 4294967295u &&
              offset_bars(1e300) == 4294967295u && offset_bars(inf) == 4294967295u,
          "offsets saturate");
}

void test_non_finite_prices() {
    std::vector<double> closes = walk(300, 4);
    closes[250] = nan;
    check_text(error_text(trend::lin_reg_channel::lin_reg_channel_strategy_wrapped(closes_only(closes), std::nullopt)),
               non_finite, "lin_reg_channel: NaN close");
    check_text(error_text(trend::lin_reg_slope::lin_reg_slope_strategy_wrapped(closes_only(closes), std::nullopt)),
               non_finite, "lin_reg_slope: NaN close");
    check_text(
        error_text(trend::sma_vwap_crossover::sma_vwap_crossover_strategy_wrapped(closes_only(closes), std::nullopt)),
        non_finite, "sma_vwap_crossover: NaN close");
    std::vector<double> cfo_closes(20, 5.0);
    // The flat series of 5.0 is long enough for the defaults, so only the infinite last close can
    // cause the refusal.
    cfo_closes[19] = inf;  // even past the bars that would be evaluated
    check_text(error_text(trend::chande_forecast_oscillator::chande_forecast_oscillator_strategy_wrapped(
                   closes_only(cfo_closes), std::nullopt)),
               non_finite, "chande_forecast_oscillator: infinite close");
    // Five closes are too few, so the insufficient-data message is expected although every close
    // is NaN.
    std::vector<double> short_closes(5, nan);
    check_text(error_text(trend::chande_forecast_oscillator::chande_forecast_oscillator_strategy_wrapped(
                   closes_only(short_closes), std::nullopt)),
               "Insufficient data: Insufficient data for Chande Forecast Oscillator strategy",
               "the length check comes before the non-finite scan");

    // Not refused: a NaN makes its bars yield 0.
    registry::StrategyInput input = closes_only(walk(300, 5));
    input.highs = input.closes;
    input.lows = input.closes;
    input.volumes = std::vector<double>(300, 1.0);
    for (auto& h : *input.highs) h += 1.0;
    // Lows 2 below and highs 1 above the close put the pivot (high + low + close) / 3 one third
    // below the close.
    for (auto& l : *input.lows) l -= 2.0;  // the pivot lies a third below the close
    (*input.highs)[200] = nan;
    (*input.volumes)[100] = nan;
    // An empty config object selects the defaults, as a null config does for the other runners.
    auto vw = trend::sma_vwap_crossover::sma_vwap_crossover_strategy_wrapped(input, json::Json(json::Object{}));
    check(vw && vw->size() == 300, "sma_vwap_crossover: NaN highs and volumes are not refused");

    // The NaN close at bar 150 is added after the sma_vwap run, so only kdj, pivot_points and
    // larsson see it.
    input.closes[150] = nan;
    auto kdj = trend::kdj::kdj_strategy_wrapped(input, std::nullopt);
    check(kdj && kdj->size() == 300 && (*kdj)[150] == 0 && (*kdj)[151] == 0, "kdj: NaN bars yield 0");
    auto pivot = trend::pivot_points::pivot_points_strategy_wrapped(input, std::nullopt);
    // NaN bars 150 and 200 must give 0, while bar 199 just before the NaN high must still be a
    // buy.
    check(pivot && (*pivot)[150] == 0 && (*pivot)[200] == 0 && (*pivot)[199] == 1, "pivot_points: NaN bars yield 0");
    auto larsson = trend::larsson::larsson_strategy_wrapped(input, std::nullopt);
    check(larsson && larsson->size() == 300, "larsson: NaN prices are not refused");

    // Fibonacci: NaN closes are skipped in the range and their own bars yield 0.
    std::vector<double> fib(60);
    // Closes cycle 0, 1, …, 9; bars 40..49 and bar 55 are NaN, with a period of 10 passed in the
    // config.
    for (std::size_t i = 0; i < 60; ++i) fib[i] = static_cast<double>(i % 10);
    fib[55] = nan;
    for (std::size_t i = 40; i < 50; ++i) fib[i] = nan;
    auto f = trend::fibonacci_retracement::fibonacci_retracement_strategy_wrapped(
        closes_only(fib), json::Json(json::Object{{"period", json::Json(std::int64_t{10})}}));
    check(f && (*f)[55] == 0, "fibonacci: a NaN close yields 0");
    // Bar 50's window, bars 40..49, holds only NaN, so there is no range and the signal is 0.
    check(f && (*f)[50] == 0, "fibonacci: a window without numbers yields 0");
    // bar 51: window 41..50 holds only close 0 (bar 50): level 0; close 1 buys
    check(f && (*f)[51] == 1, "fibonacci: NaN values are skipped in the range");
}

void test_forecast_oscillator() {
    const std::vector<double> closes{2.0, 4.0, 0.0, 8.0, 10.0};
    // Closes 2, 4, 0, 8, 10 with period 3 check the forecast oscillator's edge values directly.
    const auto cfo = trend::chande_forecast_oscillator::forecast_oscillator(closes, 3);
    check(cfo[0] == 0.0 && cfo[2] == 0.0, "the first bar and a zero close give 0");
    // At bar 1 only two points are fitted, the line passes through both, and the forecast error is
    // 0.
    check(cfo[1] == 0.0, "two points are their own line");
}

void test_schemas() {
    const std::string head = R"({"$schema":"http://json-schema.org/draft-07/schema#","title":)";
    const std::string u32 = R"({"type":["integer","null"],"format":"uint32","minimum":0.0})";
    // The int32 form has no "minimum" key, unlike u32; larsson's three integer parameters use it.
    const std::string i32 = R"({"type":["integer","null"],"format":"int32"})";
    const std::string f64 = R"({"type":["number","null"],"format":"double"})";
    const std::string text = R"({"type":["string","null"]})";
    const std::string flag = R"({"type":["boolean","null"]})";
    const std::string tail = R"(},"additionalProperties":false})";
    // Each case pairs a schema function with its exact expected text, so one loop checks them all.
    const std::pair<std::string_view (*)(), std::string> cases[] = {
        {trend::lin_reg_channel::lin_reg_channel_strategy_params_schema,
         head +
             R"("LinRegChannelConfig","description":"LinRegChannelConfig is used for Linear Regression Channel trend strategy","type":"object","properties":{"offset":)" +
             f64 + R"(,"period":)" + u32 + tail},
        {trend::lin_reg_slope::lin_reg_slope_strategy_params_schema,
         head +
             R"("LinregSlopeConfig","description":"Linear Regression Slope Strategy configuration","type":"object","properties":{"adxThreshold":)" +
             f64 + R"(,"period":)" + u32 + R"(,"periodAdx":)" + u32 + R"(,"slopePeriod":)" + u32 + tail},
        {trend::sma_vwap_crossover::sma_vwap_crossover_strategy_params_schema,
         head +
             R"("SmaVwapCrossoverConfig","description":"SMA-VWAP Crossover configuration","type":"object","properties":{"anchored":)" +
             flag + R"(,"priceSource":)" + text + R"(,"sessionLength":)" + u32 + R"(,"smaPeriod":)" + u32 +
             R"(,"vwapPeriod":)" + u32 + tail},
        {trend::larsson::larsson_strategy_params_schema,
         head +
             R"("LarssonConfig","description":"Larsson Strategy configuration","type":"object","properties":{"consolidatingLookback":)" +
             i32 + R"(,"consolidatingThresholdPct":)" + f64 + R"(,"signalOffset":)" + i32 +
             R"(,"useConsolidatingFilter":)" + i32 + tail},
        {trend::kdj::kdj_strategy_params_schema,
         head +
             R"("KdjConfig","description":"KDJ Strategy configuration","type":"object","properties":{"overbought":)" +
             f64 + R"(,"oversold":)" + f64 + R"(,"period":)" + u32 + R"(,"period1":)" + u32 + R"(,"period2":)" + u32 +
             tail},
        {trend::chande_forecast_oscillator::chande_forecast_oscillator_strategy_params_schema,
         head +
             R"("ChandeForecastOscillatorConfig","description":"Chande Forecast Oscillator Strategy configuration","type":"object","properties":{"overbought":)" +
             f64 + R"(,"oversold":)" + f64 + R"(,"period":)" + u32 + tail},
        {trend::pivot_points::pivot_points_strategy_params_schema,
         head +
             R"("PivotPointsConfig","description":"Pivot Points Strategy configuration","type":"object","properties":{"period":)" +
             u32 + R"(,"periodHigh":)" + u32 + R"(,"periodLow":)" + u32 + tail},
        {trend::fibonacci_retracement::fibonacci_retracement_strategy_params_schema,
         head +
             R"("FibonacciRetracementConfig","description":"Fibonacci Retracement Strategy configuration","type":"object","properties":{"fibLevel":)" +
             f64 + R"(,"period":)" + u32 + tail},
    };
    for (const auto& [schema, want] : cases) {
        check_text(schema(), want, "schema text");
        // Equal data pointers on two calls show the text is built once and then reused.
        check(schema().data() == schema().data(), "the schema text is built once");
    }
}

}  // namespace

int main() {
    test_is_consolidating();
    test_offset_bars();
    test_non_finite_prices();
    test_forecast_oscillator();
    test_schemas();
    // The value from unit::finish becomes the process exit status.
    return unit::finish();
}
