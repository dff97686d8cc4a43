// Unit test of the trend strategies' parts that no Python function reaches: their parameter
// schemas, and their handling of NaN and infinite prices (the Python input reader refuses
// those before any runner sees them).
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "strategies/registry.h"
#include "strategies/trend/absolute_price_oscillator.h"
#include "strategies/trend/alma_crossover.h"
#include "strategies/trend/alma_hma_divergence.h"
#include "strategies/trend/balance_of_power.h"
#include "strategies/trend/hma_trend.h"
#include "strategies/trend/ma_crossover.h"
#include "strategies/trend/macd.h"
#include "strategies/trend/macd_crossover.h"
#include "strategies/trend/typical_price.h"
#include "strategies/trend/vwma.h"
#include "strategies/trend/wma_confirmation.h"
#include "strategies/trend/wma_momentum.h"

namespace registry = strategies_core::registry;
namespace trend = strategies_core::trend;

namespace {

using unit::check;
using unit::check_text;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// The one message every refusing runner in this file must return word for word.
const std::string NON_FINITE = "Input contains a non-finite value (NaN or Infinity)";

const std::string HEAD = R"({"$schema":"http://json-schema.org/draft-07/schema#",)";
// Unlike in the directional test, these strings carry their braces, so a property is written as
// "name": followed directly by the string.
const std::string U32 = R"({"type":["integer","null"],"format":"uint32","minimum":0.0})";
const std::string F64 = R"({"type":["number","null"],"format":"double"})";

// With an empty property list the "properties" key is left out altogether, which is the form
// typical_price, having no parameters, must produce; for example schema("T", "D", "") gives the
// head, "title":"T","description":"D","type":"object","additionalProperties":false and the closing
// brace.
std::string schema(const std::string& title, const std::string& description, const std::string& properties) {
    std::string s = HEAD + R"("title":")" + title + R"(","description":")" + description + R"(","type":"object",)";
    if (!properties.empty()) s += R"("properties":{)" + properties + "},";
    return s + R"("additionalProperties":false})";
}

void test_schemas() {
    check_text(trend::typical_price::typical_price_strategy_params_schema(),
               schema("TypicalPriceConfig", "Typical Price Strategy configuration", ""), "typical_price");
    check_text(trend::balance_of_power::balance_of_power_strategy_params_schema(),
               schema("BalanceOfPowerConfig", "Balance of Power Strategy configuration", R"("period":)" + U32),
               "balance_of_power");
    check_text(trend::absolute_price_oscillator::absolute_price_oscillator_strategy_params_schema(),
               schema("AbsolutePriceOscillatorConfig", "Absolute Price Oscillator Strategy configuration",
                      R"("fastPeriod":)" + U32 + R"(,"slowPeriod":)" + U32),
               "absolute_price_oscillator");
    check_text(trend::ma_crossover::ma_crossover_strategy_params_schema(),
               schema("MaCrossoverConfig", "Moving Average Crossover configuration",
                      R"("fastPeriod":)" + U32 + R"(,"slowPeriod":)" + U32),
               "ma_crossover");
    // MACD and MACD crossover share the same three uint32 properties, listed in alphabetical order
    // as the exact comparison needs.
    const std::string macd_properties =
        R"("fastPeriod":)" + U32 + R"(,"signalPeriod":)" + U32 + R"(,"slowPeriod":)" + U32;
    check_text(trend::macd::macd_strategy_params_schema(),
               schema("MACDConfig", "MACD Strategy configuration", macd_properties), "macd");
    check_text(trend::macd_crossover::macd_crossover_strategy_params_schema(),
               schema("MacdCrossoverConfig", "MACD Crossover Strategy configuration", macd_properties),
               "macd_crossover");
    check_text(trend::alma_crossover::alma_crossover_strategy_params_schema(),
               schema("AlmacrossoverConfig", "ALMA Crossover Strategy configuration",
                      R"("fastPeriod":)" + U32 + R"(,"offset":)" + F64 + R"(,"slowPeriod":)" + U32),
               "alma_crossover");
    check_text(trend::alma_hma_divergence::alma_hma_divergence_strategy_params_schema(),
               schema("AlmahmaDivergenceConfig", "ALMA HMA Divergence Strategy configuration",
                      R"("divergenceThreshold":)" + F64 + R"(,"fastPeriod":)" + U32 + R"(,"offset":)" + F64 +
                          R"(,"slowPeriod":)" + U32),
               "alma_hma_divergence");
    check_text(trend::hma_trend::hma_trend_strategy_params_schema(),
               schema("HmaTrendConfig", "HMA Trend Strategy configuration", R"("period":)" + U32), "hma_trend");
    check_text(trend::wma_momentum::wma_momentum_strategy_params_schema(),
               schema("WmaMomentumConfig", "WMA Momentum Strategy configuration", R"("period":)" + U32),
               "wma_momentum");
    check_text(trend::wma_confirmation::wma_confirmation_strategy_params_schema(),
               schema("WmaConfirmationConfig", "WMA Confirmation Strategy configuration",
                      R"("period":)" + U32 + R"(,"threshold":)" + F64),
               "wma_confirmation");
    check_text(trend::vwma::vwma_strategy_params_schema(),
               schema("VwmaConfig", "VWMA Strategy configuration", R"("period":)" + U32), "vwma");
    // Two calls must return views on the same storage, so a comparison of data pointers shows the
    // text is not rebuilt per call.
    check(trend::vwma::vwma_strategy_params_schema().data() == trend::vwma::vwma_strategy_params_schema().data(),
          "the schema text is built once");
}

// A gently rising and falling series of n closes.
std::vector<double> wave(std::size_t n) {
    std::vector<double> v(n);
    // A finite sine wave of amplitude 5 around 100, long enough at 60 bars for every default
    // period used below.
    for (std::size_t i = 0; i < n; ++i) v[i] = 100.0 + 5.0 * std::sin(0.3 * static_cast<double>(i));
    return v;
}

// Turns a runner's outcome into text, "ok" or the error message, so check_text can show the
// mismatch; an unregistered id gives "not registered" instead of a call through a null pointer.
std::string outcome(std::string_view id, const registry::StrategyInput& input,
                    std::optional<json::Json> config = std::nullopt) {
    const registry::StrategyRunner run = registry::find_strategy_runner(id);
    if (run == nullptr) return "not registered";
    auto result = run(input, std::move(config));
    return result ? "ok" : result.error().message();
}

void test_non_finite_closes() {
    // Long enough for every strategy's defaults; a NaN or infinity at the end, or mid-way.
    const char* refusing[] = {
        "ma_crossover", "macd",         "macd_crossover",   "alma_crossover", "alma_hma_divergence",
        "hma_trend",    "wma_momentum", "wma_confirmation", "vwma",           "typical_price"};
    for (double bad : {NaN, Inf, -Inf}) {
        // Bars 0, 30 and 59 are the first, a middle and the last of 60, so a scan that skipped
        // either end or only the bars a strategy evaluates would fail here.
        for (std::size_t at : {std::size_t{0}, std::size_t{30}, std::size_t{59}}) {
            registry::StrategyInput input;
            input.closes = wave(60);
            input.closes[at] = bad;
            for (const char* id : refusing)
                check_text(outcome(id, input), NON_FINITE, std::string(id) + " refuses a non-finite close");
        }
    }
}

// Ten closes are too few for these strategies' defaults, so the insufficient-data error must be
// reported ahead of the NaN at bar 3.
void test_short_input_wins_over_non_finite() {
    registry::StrategyInput input;
    input.closes = wave(10);
    input.closes[3] = NaN;
    check_text(outcome("wma_momentum", input), "Insufficient data: Insufficient data for WMA Momentum strategy",
               "wma_momentum");
    check_text(outcome("ma_crossover", input), "Insufficient data: Insufficient data for MA Crossover strategy",
               "ma_crossover");
    check_text(outcome("hma_trend", input), "Insufficient data: Insufficient data for HMA Trend strategy", "hma_trend");
    check_text(outcome("vwma", input), "Insufficient data: Insufficient data for VWMA strategy", "vwma");
    check_text(outcome("alma_hma_divergence", input),
               "Insufficient data: Insufficient data for ALMA HMA Divergence strategy", "alma_hma_divergence");
}

void test_non_finite_other_series() {
    registry::StrategyInput input;
    input.closes = wave(40);
    input.volumes = std::vector<double>(40, 1.0);
    (*input.volumes)[7] = Inf;
    // An infinite volume at bar 7 must be refused even though the closes are all finite.
    check_text(outcome("vwma", input), NON_FINITE, "vwma refuses a non-finite volume");
    // The volumes are dropped so the next checks see only closes and lows.
    input.volumes.reset();
    input.lows = wave(40);
    (*input.lows)[39] = NaN;
    check_text(outcome("typical_price", input), NON_FINITE, "typical_price refuses a non-finite low");
    // unequal lengths are reported before a non-finite value
    input.lows = std::vector<double>(input.lows->begin(), input.lows->end() - 1);
    // The 39-bar lows against 40 closes must give the length error, naming array index 1, rather
    // than the NaN error, which would also apply.
    check_text(outcome("typical_price", input),
               "Arrays must have equal length: Array at index 1 has length 39, expected 40",
               "typical_price length before finiteness");
}

// A NaN close makes the oscillator NaN from bar 60 onward, and since NaN never compares above or
// below, no crossing can fire there.
void test_nan_without_scan() {
    // The oscillator turns NaN from a NaN close on, and NaN never crosses.
    registry::StrategyInput input;
    input.closes = wave(120);
    // The runner is looked up and called directly, so this test relies on
    // absolute_price_oscillator being registered.
    auto clean = registry::find_strategy_runner("absolute_price_oscillator")(input, std::nullopt);
    input.closes[60] = NaN;
    auto broken = registry::find_strategy_runner("absolute_price_oscillator")(input, std::nullopt);
    check(clean && broken, "absolute_price_oscillator runs through a NaN close");
    if (clean && broken) {
        // clean_signals_after makes sure the undamaged run does signal after bar 60, so the
        // all-zero check on the damaged run is not passed trivially.
        bool before_same = true, after_zero = true, clean_signals_after = false;
        for (std::size_t t = 0; t < 120; ++t) {
            if (t < 60) before_same = before_same && (*clean)[t] == (*broken)[t];
            else after_zero = after_zero && (*broken)[t] == 0;
            if (t >= 60 && (*clean)[t] != 0) clean_signals_after = true;
        }
        check(before_same && after_zero && clean_signals_after, "no signal from the NaN close on");
    }

    // The balance of power computes through non-finite prices; a NaN range counts as flat.
    registry::StrategyInput bop;
    // With opens 0, lows 0 and highs 1, each bar's value equals its close: −0.5 and 0.5 on bars 0
    // and 1, 0 on bar 2 where the NaN high counts as a flat range, NaN on bar 3, and 0.5 on bar 4.
    bop.opens = std::vector<double>{0.0, 0.0, 0.0, 0.0, 0.0};
    bop.highs = std::vector<double>{1.0, 1.0, NaN, 1.0, 1.0};
    bop.lows = std::vector<double>{0.0, 0.0, 0.0, 0.0, 0.0};
    bop.closes = {-0.5, 0.5, 0.5, NaN, 0.5};
    auto run = registry::find_strategy_runner("balance_of_power")(bop, std::nullopt);
    // values -0.5, 0.5, 0 (NaN range), NaN, 0.5: a buy at bar 1, a sell-free bar 2 (0 is not
    // below 0), and no crossing next to the NaN
    check(run && *run == registry::Signals{0, 1, 0, 0, 0}, "balance_of_power through non-finite prices");
}

}  // namespace

int main() {
    test_schemas();
    test_non_finite_closes();
    test_short_input_wins_over_non_finite();
    test_non_finite_other_series();
    test_nan_without_scan();
    // The value from unit::finish becomes the process exit status.
    return unit::finish();
}
