// Unit test of the ADX/DMI, Aroon, vortex, SuperTrend, parabolic SAR and KAMA strategies where
// no Python function reaches them: their parameter-schema texts, and non-finite prices (the
// Python layer refuses those before a runner sees them).
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "check.h"
#include "strategies/trend/adx.h"
#include "strategies/trend/aroon.h"
#include "strategies/trend/dmi.h"
#include "strategies/trend/dual_kama_crossover.h"
#include "strategies/trend/kama_slope.h"
#include "strategies/trend/kama_trend.h"
#include "strategies/trend/parabolic_sar.h"
#include "strategies/trend/super_trend.h"
#include "strategies/trend/vortex.h"

namespace trend = strategies_core::trend;
namespace registry = strategies_core::registry;

namespace {

using unit::check;
using unit::check_text;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// U32 and F64 hold property bodies without their braces, so a caller can put a "description" key
// in front of the type inside the same object, as the kama_slope and kama_trend cases do.
const std::string U32 = R"("type":["integer","null"],"format":"uint32","minimum":0.0)";
const std::string F64 = R"("type":["number","null"],"format":"double")";

// Builds the whole draft-07 object text around a properties list that is always present;
// check_text compares exactly, so key order, escaping and the absence of spaces must match the
// strategy's output byte for byte.
std::string schema(const std::string& title, const std::string& description, const std::string& properties) {
    return R"({"$schema":"http://json-schema.org/draft-07/schema#","title":")" + title + R"(","description":")" +
           description + R"(","type":"object","properties":{)" + properties + R"(},"additionalProperties":false})";
}

void test_schemas() {
    check_text(trend::adx::adx_strategy_params_schema(),
               schema("ADXConfig", "ADX Strategy configuration",
                      R"("period":{)" + U32 + R"(},"trendThreshold":{)" + F64 + "}"),
               "adx schema");
    check_text(trend::dmi::dmi_strategy_params_schema(),
               schema("DmiConfig", "DMI Strategy configuration",
                      R"("adxThreshold":{)" + F64 + R"(},"periodAdx":{)" + U32 + R"(},"periodDi":{)" + U32 + "}"),
               "dmi schema");
    check_text(trend::aroon::aroon_strategy_params_schema(),
               schema("AroonConfig", "Aroon Strategy configuration",
                      R"("overbought":{)" + F64 + R"(},"oversold":{)" + F64 + R"(},"period":{)" + U32 + "}"),
               "aroon schema");
    check_text(trend::vortex::vortex_strategy_params_schema(),
               schema("VortexConfig", "Vortex Strategy configuration", R"("period":{)" + U32 + "}"), "vortex schema");
    check_text(trend::super_trend::super_trend_strategy_params_schema(),
               schema("SuperTrendConfig", "Super Trend Strategy configuration",
                      R"("multiplier":{)" + F64 + R"(},"period":{)" + U32 + "}"),
               "super_trend schema");
    check_text(trend::parabolic_sar::parabolic_sar_strategy_params_schema(),
               schema("ParabolicSarConfig", "Parabolic SAR Strategy configuration",
                      R"("maxStep":{)" + F64 + R"(},"step":{)" + F64 + "}"),
               "parabolic_sar schema");
    check_text(trend::dual_kama_crossover::dual_kama_crossover_strategy_params_schema(),
               schema("DualKamaCrossoverConfig", "Dual KAMA crossover configuration",
                      R"("fastPeriod":{)" + U32 + R"(},"slowPeriod":{)" + U32 + "}"),
               "dual_kama_crossover schema");
    check_text(trend::kama_slope::kama_slope_strategy_params_schema(),
               schema("KamaSlopeConfig", "KAMA slope state-machine configuration",
                      R"("consecutiveBars":{"description":"Consecutive rising/falling KAMA bars required to arm a )"
                      R"(signal",)" +
                          U32 + R"(},"period":{)" + U32 + "}"),
               "kama_slope schema");
    // The description's escaped bytes must match the schema byte for byte; the R"x(...)x"
    // delimiters are needed because the text "gate)"," holds the )" sequence that would end a
    // plain raw string.
    check_text(
        trend::kama_trend::kama_trend_strategy_params_schema(),
        schema("KamaTrendConfig", "KAMA Trend configuration: price \xc3\x97 KAMA cross gated by efficiency ratio",
               R"x("erThreshold":{"description":"Minimum efficiency ratio for crossings to fire (0 disables )x"
               R"x(the gate)",)x" +
                   F64 +
                   R"(},"period":{"description":"KAMA / efficiency-ratio lookback )"
                   R"(period",)" +
                   U32 + "}"),
        "kama_trend schema");
}

// Gives finite closes on a sine wave around 100 with amplitude 10, so every value stays between 90
// and 110; for example bar 5 is 100 + 10·sin(1.5) ≈ 109.97.
std::vector<double> ramp(std::size_t n) {
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = 100.0 + 10.0 * std::sin(0.3 * static_cast<double>(i));
    return v;
}

// Only the closes are set; highs, lows and volumes keep their defaults until a test assigns them.
registry::StrategyInput input_of(std::vector<double> closes) {
    registry::StrategyInput input;
    input.closes = std::move(closes);
    return input;
}

void test_non_finite_closes_in_the_kama_strategies() {
    // All three runners are called with the same input and a null config, which selects their
    // default parameters.
    const registry::StrategyRunner runners[] = {trend::dual_kama_crossover::dual_kama_crossover_strategy_wrapped,
                                                trend::kama_slope::kama_slope_strategy_wrapped,
                                                trend::kama_trend::kama_trend_strategy_wrapped};
    // Each bad value is placed at bar 30 of 60, in the middle of the series, so the refusal cannot
    // come from only checking the ends.
    for (double bad : {NaN, Inf, -Inf}) {
        auto closes = ramp(60);
        closes[30] = bad;
        for (auto run : runners) {
            auto result = run(input_of(closes), std::nullopt);
            // A failed result must carry exactly this message; a run that succeeds, or fails for
            // another reason, fails the check.
            check(!result && result.error().message() == "Input contains a non-finite value (NaN or Infinity)",
                  "a non-finite close fails in the KAMA");
        }
    }
    // the minimum length is tested first
    auto result = trend::dual_kama_crossover::dual_kama_crossover_strategy_wrapped(input_of({NaN, 1.0}), std::nullopt);
    // Two closes are below the dual KAMA minimum, so the insufficient-data error, with its
    // "Insufficient data: " prefix, is expected even though the first close is NaN.
    check(
        !result && result.error().message() == "Insufficient data: Insufficient data for Dual KAMA Crossover strategy",
        "short input wins over a non-finite close");
}

// These runners do not refuse non-finite prices, so only the shape of the output is checked: its
// length and the range of each signal.
void test_non_finite_prices_in_the_price_line_strategies() {
    // NaN and infinite highs, lows and closes reach the indicators; every runner still returns
    // one signal per bar, each -1, 0 or 1.
    const registry::StrategyRunner runners[] = {trend::adx::adx_strategy_wrapped,
                                                trend::dmi::dmi_strategy_wrapped,
                                                trend::aroon::aroon_strategy_wrapped,
                                                trend::vortex::vortex_strategy_wrapped,
                                                trend::super_trend::super_trend_strategy_wrapped,
                                                trend::parabolic_sar::parabolic_sar_strategy_wrapped};
    const std::size_t n = 80;
    for (double bad : {NaN, Inf, -Inf}) {
        // which picks the damaged series: 0 for highs, 1 for lows, 2 for closes.
        for (int which = 0; which < 3; ++which) {
            // Each pass rebuilds the input from a clean ramp, so only one series holds one bad
            // value at a time.
            registry::StrategyInput input = input_of(ramp(n));
            input.highs = input.closes;
            input.lows = input.closes;
            for (auto& v : *input.highs) v += 1.0;
            for (auto& v : *input.lows) v -= 1.0;
            // A reference into the input, so writing bar 45 damages the chosen series itself;
            // closes is dereferenced differently because, unlike highs and lows, it is not held in
            // an optional.
            json::Doubles& target = which == 0 ? *input.highs : which == 1 ? *input.lows : input.closes;
            target[45] = bad;
            for (auto run : runners) {
                auto result = run(input, std::nullopt);
                // ok starts false when the runner fails or returns a length other than 80, and the
                // loop then keeps it true only while every signal lies in −1..1.
                bool ok = result && result->size() == n;
                if (ok)
                    for (auto s : *result) ok = ok && s >= -1 && s <= 1;
                check(ok, "non-finite prices give one signal per bar");
            }
        }
    }
    // A NaN close compares as not above the stop: a sell on that bar, a buy on the next.
    std::vector<double> rising;
    // Closes rise 1, 2, …, 20 with highs 0.5 above and lows 0.5 below, so the SAR trend is up from
    // the start; bar 10's close of 11 is then replaced by NaN.
    for (int i = 1; i <= 20; ++i) rising.push_back(i);
    registry::StrategyInput input = input_of(rising);
    input.highs = input.closes;
    input.lows = input.closes;
    for (auto& v : *input.highs) v += 0.5;
    for (auto& v : *input.lows) v -= 0.5;
    input.closes[10] = NaN;
    auto result = trend::parabolic_sar::parabolic_sar_strategy_wrapped(input, std::nullopt);
    // Expects a buy at bar 1, a sell at the NaN bar 10 and a buy again at bar 11 once the close is
    // a number.
    check(result && (*result)[1] == 1 && (*result)[10] == -1 && (*result)[11] == 1,
          "a NaN close counts as at or below the stop");
}

}  // namespace

int main() {
    test_schemas();
    test_non_finite_closes_in_the_kama_strategies();
    test_non_finite_prices_in_the_price_line_strategies();
    // The value from unit::finish becomes the process exit status.
    return unit::finish();
}
