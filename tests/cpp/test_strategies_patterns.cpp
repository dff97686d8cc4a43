// Unit test of the conversions of the chart-pattern strategies that no Python input can steer to
// their edges (a detector marks only whole values): the common threshold rule, the rounding of
// the Elliott-wave values, the joining of a bullish and a bearish run, and two schema texts.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "check.h"
#include "strategies/patterns/break_of_structure.h"
#include "strategies/patterns/candlestick_reversal.h"
#include "strategies/patterns/elliott_wave.h"
#include "strategies/patterns/frame.h"
#include "strategies/utils/signals.h"

namespace {

using unit::check;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct Case {
    double value;
    int signal;
};

void threshold_rule() {
    const Case cases[] = {{0.5, 0}, {0.5000001, 1}, {-0.5, 0}, {-0.6, -1}, {2.0, 1},   {-2.0, -1},
                          {NaN, 0}, {0.0, 0},       {-0.0, 0}, {Inf, 1},   {-Inf, -1}, {1e300, 1}};
    for (const Case& c : cases)
        check(strategies_core::utils::signals::pattern_value_to_signal(c.value) == c.signal,
              "pattern_value_to_signal(" + std::to_string(c.value) + ")");
}

void elliott_rounding() {
    // Halves round away from zero; the largest double below one half rounds to 0 (adding 0.5
    // and flooring would give 1); values far outside the 32-bit range are held there first.
    const Case cases[] = {{0.5, 1},
                          {-0.5, -1},
                          {0.49999999999999994, 0},
                          {-0.49999999999999994, 0},
                          {1.4999999999999998, 1},
                          {1.5, 1},
                          {-1.5, -1},
                          {2.4999999999999996, 1},
                          {-2.4999999999999996, -1},
                          {2.5, 0},
                          {-2.5, 0},
                          {1.0, 1},
                          {-2.0, -1},
                          {3.0, 0},
                          {4294967297.0, 0},
                          {-4294967297.0, 0},
                          {2147483649.0, 0},
                          {1e300, 0},
                          {-1e300, 0},
                          {Inf, 0},
                          {-Inf, 0},
                          {NaN, 0}};
    for (const Case& c : cases)
        check(strategies_core::patterns::elliott_wave::elliott_value_to_signal(c.value) == c.signal,
              "elliott_value_to_signal(" + std::to_string(c.value) + ")");
}

void joining() {
    namespace frame = strategies_core::patterns::frame;
    // Only the bullish run is read for a buy and only the bearish one for a sell; a bar confirmed
    // both ways buys.
    const std::vector<double> bull{1.0, 0.0, 1.0, NaN, 0.5, -1.0, 0.0, 2.0};
    const std::vector<double> bear{-1.0, -1.0, 0.0, -1.0, -0.5, 0.0, 1.0, NaN};
    const std::vector<std::int8_t> want{1, -1, 1, -1, 0, 0, 0, 1};
    check(frame::join(bull, bear) == want, "join");
    check(frame::join({}, {}).empty(), "join of empty runs");
}

void schemas() {
    using unit::check_text;
    const std::string u32 = R"({"type":["integer","null"],"format":"uint32","minimum":0.0})";
    const std::string f64 = R"({"type":["number","null"],"format":"double"})";
    check_text(strategies_core::patterns::break_of_structure::break_of_structure_strategy_params_schema(),
               R"({"$schema":"http://json-schema.org/draft-07/schema#","title":"BreakOfStructureConfig",)"
               R"("description":"Break of Structure Strategy configuration","type":"object","properties":{)"
               R"("lookaround":)" +
                   u32 +
                   R"(,"mode":{"description":"\"horizontal\" | \"trendline\" | \"either\"","type":["string","null"]},)"
                   R"("trendlinePoints":)" +
                   u32 + R"(},"additionalProperties":false})",
               "break of structure schema");
    const std::string_view candles =
        strategies_core::patterns::candlestick_reversal::candlestick_reversal_strategy_params_schema();
    const std::string head = R"({"$schema":"http://json-schema.org/draft-07/schema#","title":"CandlestickConfig",)"
                             R"("description":"Candlestick Reversal Strategy configuration\n\n)";
    const std::string tail = R"(","type":"object","properties":{"bodyRatio":)" + f64 + R"(,"minBodyRatio":)" + f64 +
                             R"(,"pattern":{"type":["string","null"]},"shadowMultiplier":)" + f64 +
                             R"(,"shadowTolerance":)" + f64 + R"(,"trendBars":)" + u32 +
                             R"(},"additionalProperties":false})";
    check(candles.starts_with(head) && candles.ends_with(tail), "candlestick schema: " + std::string(candles));
    check(candles.find("hammer") != std::string_view::npos && candles.find("shooting_star") != std::string_view::npos &&
              candles.find("three_white_soldiers") != std::string_view::npos,
          "candlestick schema names its examples");
    check(candles.data() ==
              strategies_core::patterns::candlestick_reversal::candlestick_reversal_strategy_params_schema().data(),
          "the schema text is built once");
}

}  // namespace

int main() {
    threshold_rule();
    elliott_rounding();
    joining();
    schemas();
    return unit::finish();
}
