// Unit test of what the momentum and composite strategies do that no Python call reaches: their
// parameter-schema texts, the non-finite closes that run_strategy refuses before any runner
// sees them, and the pattern-value conversion of the shared signal tests.
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "check.h"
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
#include "strategies/utils/signals.h"

namespace registry = strategies_core::registry;
using unit::check;
using unit::check_text;

namespace {

// The shared prefix ending at "title":; the caller appends the quoted title after it.
constexpr std::string_view HEAD = R"({"$schema":"http://json-schema.org/draft-07/schema#","title":)";
constexpr std::string_view U32 = R"({"type":["integer","null"],"format":"uint32","minimum":0.0})";
constexpr std::string_view F64 = R"({"type":["number","null"],"format":"double"})";

// Holds one property as its key and its literal value text, which is spliced into the schema
// without quoting.
struct Property {
    std::string_view key;
    std::string_view kind;
};

// The expected text, properties given in ascending key order.
std::string schema(std::string_view title, std::string_view description, std::initializer_list<Property> properties) {
    std::string s(HEAD);
    s += "\"" + std::string(title) + "\",\"description\":\"" + std::string(description) +
         "\",\"type\":\"object\",\"properties\":{";
    // The first flag puts a comma between properties and none before the first. With no
    // properties, this yields "properties":{}.
    bool first = true;
    for (const Property& p : properties) {
        if (!first) s += ",";
        first = false;
        s += "\"" + std::string(p.key) + "\":" + std::string(p.kind);
    }
    // Closes the properties object and then the schema object.
    return s + "},\"additionalProperties\":false}";
}

void test_schemas() {
    // the record's whole text, as written out by hand
    check_text(
        strategies_core::momentum::rsi::rsi_strategy_params_schema(),
        R"({"$schema":"http://json-schema.org/draft-07/schema#","title":"RSIConfig","description":"RSI Strategy )"
        R"(configuration","type":"object","properties":{"overbought":{"type":["number","null"],"format":"double"},)"
        R"("oversold":{"type":["number","null"],"format":"double"},"period":{"type":["integer","null"],)"
        R"("format":"uint32","minimum":0.0}},"additionalProperties":false})",
        "RSIConfig schema");
    // The view is taken once so its data pointer can be compared with a second call's.
    const std::string_view first = strategies_core::momentum::rsi::rsi_strategy_params_schema();
    // Equal pointers mean the text is stored once and each call returns a view of it.
    check(first.data() == strategies_core::momentum::rsi::rsi_strategy_params_schema().data(), "schema kept");

    using namespace strategies_core;
    // Each pair holds the actual view and the expected text. The properties are given in ascending
    // key order, for example close, long, medium, short for Ichimoku, and dPeriod, kPeriod,
    // overbought, oversold for Stochastic.
    const std::pair<std::string_view, std::string> cases[] = {
        {momentum::rsi2::rsi2_strategy_params_schema(),
         schema("Rsi2Config", "RSI2 Strategy configuration",
                {{"overbought", F64}, {"oversold", F64}, {"period", U32}})},
        {momentum::roc::roc_strategy_params_schema(),
         schema("RocConfig", "ROC Strategy configuration", {{"overbought", F64}, {"oversold", F64}, {"period", U32}})},
        {momentum::stochastic::stochastic_strategy_params_schema(),
         schema("StochasticConfig", "Stochastic Oscillator configuration",
                {{"dPeriod", U32}, {"kPeriod", U32}, {"overbought", F64}, {"oversold", F64}})},
        {momentum::ultimate_oscillator::ultimate_oscillator_strategy_params_schema(),
         schema("UltimateOscillatorConfig", "Ultimate Oscillator Strategy configuration",
                {{"overbought", F64}, {"oversold", F64}, {"period1", U32}, {"period2", U32}, {"period3", U32}})},
        {momentum::williams_r::williams_r_strategy_params_schema(),
         schema("WilliamsRConfig", "Williams R Strategy configuration",
                {{"overbought", F64}, {"oversold", F64}, {"period", U32}})},
        {momentum::cci::cci_strategy_params_schema(),
         schema("CciConfig", "CCI Strategy configuration", {{"overbought", F64}, {"oversold", F64}, {"period", U32}})},
        {momentum::momentum::momentum_strategy_params_schema(),
         schema("MomentumConfig", "Momentum Strategy configuration",
                {{"overbought", F64}, {"oversold", F64}, {"period", U32}})},
        {momentum::awesome_oscillator::awesome_oscillator_strategy_params_schema(),
         schema("AwesomeOscillatorConfig", "Awesome Oscillator Strategy configuration",
                {{"fastPeriod", U32}, {"slowPeriod", U32}})},
        {momentum::kst::kst_strategy_params_schema(), schema("KSTConfig", "KST Strategy configuration",
                                                             {{"roc1Period", U32},
                                                              {"roc2Period", U32},
                                                              {"roc3Period", U32},
                                                              {"roc4Period", U32},
                                                              {"signalPeriod", U32}})},
        {momentum::ichimoku::ichimoku_strategy_params_schema(),
         schema("IchimokuCloudConfig", "Ichimoku Cloud Strategy configuration",
                {{"close", U32}, {"long", U32}, {"medium", U32}, {"short", U32}})},
        {composite::adx_rsi::adx_rsi_strategy_params_schema(), schema("AdxRsiConfig", "ADX RSI Strategy configuration",
                                                                      {{"adxPeriod", U32},
                                                                       {"overbought", F64},
                                                                       {"oversold", F64},
                                                                       {"rsiPeriod", U32},
                                                                       {"trendThreshold", F64}})},
        {composite::bb_rsi::bb_rsi_strategy_params_schema(),
         schema(
             "BbRsiConfig", "BB RSI Strategy configuration",
             {{"bbPeriod", U32}, {"bbStdDev", F64}, {"rsiOverbought", F64}, {"rsiOversold", F64}, {"rsiPeriod", U32}})},
        {composite::ma_rsi::ma_rsi_strategy_params_schema(),
         schema("MaRsiConfig", "MA RSI Strategy configuration",
                {{"maPeriod", U32}, {"overbought", F64}, {"oversold", F64}, {"rsiPeriod", U32}})},
    };
    // Every case shares the label "schema", so a failure message does not name which strategy
    // failed.
    for (const auto& [got, want] : cases) check_text(got, want, "schema");
}

// A success maps to "signals", so an unexpected success fails a comparison with an error text and
// shows up plainly.
std::string failure_text(const strategies_core::error::Result<registry::Signals>& r) {
    return r ? std::string("signals") : r.error().message();
}

void test_non_finite_closes() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    constexpr std::string_view text = "Input contains a non-finite value (NaN or Infinity)";
    // Runs the same input three times, with NaN, +infinity and -infinity.
    for (const double bad : {nan, inf, -inf}) {
        registry::StrategyInput input;
        // Uses forty flat closes of 100 with the bad value at index 25, past the default periods'
        // warm-up.
        input.closes.assign(40, 100.0);
        input.closes[25] = bad;
        // Both ma_rsi and bb_rsi must refuse the input with the exact non-finite message.
        check_text(failure_text(strategies_core::composite::ma_rsi::ma_rsi_strategy_wrapped(input, std::nullopt)), text,
                   "ma_rsi non-finite");
        check_text(failure_text(strategies_core::composite::bb_rsi::bb_rsi_strategy_wrapped(input, std::nullopt)), text,
                   "bb_rsi non-finite");
        // no scan of their own: NaN reaches the oscillator and reads as no crossing
        auto rsi = strategies_core::momentum::rsi::rsi_strategy_wrapped(input, std::nullopt);
        // rsi and roc must succeed and still return one signal per close.
        check(rsi.has_value() && rsi->size() == 40, "rsi runs on a non-finite close");
        auto roc = strategies_core::momentum::roc::roc_strategy_wrapped(input, std::nullopt);
        check(roc.has_value() && roc->size() == 40, "roc runs on a non-finite close");
    }
    // the period check comes before the scan
    registry::StrategyInput input;
    // Every close is NaN, so the call would fail the non-finite scan if it ran first.
    input.closes.assign(40, nan);
    // A maPeriod of 0 must produce the period error instead, which fixes the order of validation:
    // the period check runs before the scan.
    check_text(failure_text(strategies_core::composite::ma_rsi::ma_rsi_strategy_wrapped(
                   input, json::Object{{"maPeriod", json::Json(std::uint64_t{0})}})),
               "Period must be greater than 0, got 0", "ma_rsi period before scan");
}

void test_pattern_value_to_signal() {
    using strategies_core::utils::signals::pattern_value_to_signal;
    const double inf = std::numeric_limits<double>::infinity();
    // The expected values show strict thresholds at ±0.5. Exactly 0.5 or -0.5 gives 0, anything
    // past them gives ±1, and the nextafter cases check the smallest step beyond each bound. A NaN
    // value gives 0.
    const std::pair<double, int> cases[] = {{0.5, 0},
                                            {0.5000001, 1},
                                            {-0.5, 0},
                                            {-0.6, -1},
                                            {2.0, 1},
                                            {-2.0, -1},
                                            {0.0, 0},
                                            {-0.0, 0},
                                            {inf, 1},
                                            {-inf, -1},
                                            {std::nextafter(0.5, 1.0), 1},
                                            {std::nextafter(-0.5, -1.0), -1},
                                            {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& [value, want] : cases)
        check(pattern_value_to_signal(value) == want, "pattern_value_to_signal(" + std::to_string(value) + ")");
}

}  // namespace

int main() {
    // The three groups are independent; each records its checks, and finish reports them together.
    test_pattern_value_to_signal();
    test_schemas();
    test_non_finite_closes();
    return unit::finish();
}
