// Unit test of the awesome and Chaikin oscillators, the accumulation/distribution line and
// Chaikin money flow where no Python function reaches them: unequal lengths, periods of 0,
// empty series and the check order of the awesome oscillator (the Python functions validate
// lengths and refuse zero periods first).
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/momentum/awesome_oscillator.h"
#include "indicators/momentum/chaikin_oscillator.h"
#include "indicators/volume/accumulation_distribution.h"
#include "indicators/volume/chaikin_money_flow.h"

namespace {

using unit::check;
using Vec = std::vector<double>;
namespace ao = indicators_core::momentum::awesome_oscillator;
namespace co = indicators_core::momentum::chaikin_oscillator;
namespace adl = indicators_core::volume::accumulation_distribution;
namespace cmf = indicators_core::volume::chaikin_money_flow;

// Passes only when the result holds an error whose message matches want; a result that holds a
// value is recorded as one failed check named what plus ": no error".
void check_error(const indicators_core::error::SeriesResult& got, const char* want, const std::string& what) {
    // Returning here keeps error() from being read on a result that holds a value.
    if (got.has_value()) return check(false, what + ": no error");
    unit::check_text(got.error().message(), want, what);
}

// An empty vector also counts as all NaN, so the callers compare sizes separately where the length
// matters.
bool all_nan(const Vec& v) {
    for (double x : v)
        if (!std::isnan(x)) return false;
    return true;
}

}  // namespace

int main() {
    // five serves as the highs, and lows, closes and volumes share its length of 5, so only four
    // and empty differ in length from it.
    const Vec five{10.0, 12.0, 11.0, 13.0, 14.0}, lows{8.0, 9.0, 9.0, 10.0, 12.0};
    const Vec closes{9.0, 11.0, 10.0, 12.5, 13.0}, volumes{100.0, 200.0, 150.0, 300.0, 250.0};
    // four is only ever passed as a series of the wrong length, and empty as the zero-length one.
    const Vec four{1.0, 2.0, 3.0, 4.0}, empty;
    // The exact message expected for a period of 0, matched against each of the two awesome
    // oscillator periods.
    const char* zero = "Period must be greater than 0, got 0";

    // Awesome oscillator: a zero period first, then the lengths.
    check_error(ao::awesome_oscillator(five, four, ao::AwesomeOscillatorConfig{.fastPeriod = 0, .slowPeriod = {}}),
                zero, "zero fast period before the lengths");
    // The lows have length 4 here as well, so getting the period message again shows that the slow
    // period is also tested before the lengths.
    check_error(ao::awesome_oscillator(five, four, ao::AwesomeOscillatorConfig{.fastPeriod = {}, .slowPeriod = 0}),
                zero, "zero slow period");
    // With the default periods the length test is what fails: index 1 is the lows, and the highs'
    // length of 5 is the expected one.
    check_error(ao::awesome_oscillator(five, four),
                "Arrays must have equal length: Array at index 1 has length 4, expected 5", "lows shorter");
    // The highs set the expected length, so empty highs against four lows report "expected 0"
    // instead of treating the empty side as fine.
    check_error(ao::awesome_oscillator(empty, four),
                "Arrays must have equal length: Array at index 1 has length 4, expected 0", "highs empty");
    {
        // Two empty series have equal lengths and give an empty series, not an error.
        auto got = ao::awesome_oscillator(empty, empty);
        check(got.has_value() && got->empty(), "empty input gives the empty series");
        // 4294967295 is the largest uint32 period. The result must keep all five bars with every
        // value NaN, so a period longer than the series is not an error.
        got =
            ao::awesome_oscillator(five, lows, ao::AwesomeOscillatorConfig{.fastPeriod = 4294967295u, .slowPeriod = 2});
        check(got.has_value() && got->size() == 5 && all_nan(*got), "a period beyond the length gives NaN");
    }

    // Chaikin oscillator: no error value; unequal lengths give two empty series.
    for (const Vec* other : {&four, &empty}) {
        // The loop runs once with four and once with empty; because the result has no error state,
        // a length mismatch shows up only as both series being empty.
        co::ChaikinOscillatorResult r = co::chaikin_oscillator(five, *other, closes, volumes);
        check(r.ad_result.empty() && r.cmo_result.empty(), "lows of another length");
        r = co::chaikin_oscillator(five, lows, *other, volumes);
        check(r.ad_result.empty() && r.cmo_result.empty(), "closes of another length");
        r = co::chaikin_oscillator(five, lows, closes, *other);
        check(r.ad_result.empty() && r.cmo_result.empty(), "volumes of another length");
    }
    {
        // Four empty inputs give empty series rather than NaN-filled ones.
        co::ChaikinOscillatorResult r = co::chaikin_oscillator(empty, empty, empty, empty);
        check(r.ad_result.empty() && r.cmo_result.empty(), "empty input");
        // Periods of 0 are not for callers to pass; they must still not read outside the series.
        for (auto [f, s] : {std::pair<std::uint32_t, std::uint32_t>{0, 0}, {0, 3}, {3, 0}, {0, 4294967295u}}) {
            // The pairs cover both periods zero, each one zero on its own, and zero against the
            // largest uint32 value.
            r = co::chaikin_oscillator(five, lows, closes, volumes, co::ChaikinOscillatorConfig{f, s});
            // The oscillator must be all NaN while both series keep the five-bar length.
            check(r.ad_result.size() == 5 && r.cmo_result.size() == 5 && all_nan(r.cmo_result),
                  "zero period: NaN oscillator (" + std::to_string(f) + ", " + std::to_string(s) + ")");
            // The last value of the line must match the standalone accumulation/distribution
            // result, so the line does not depend on the oscillator periods.
            check(r.ad_result[4] == adl::accumulation_distribution(five, lows, closes, volumes)[4],
                  "zero period: the line is still computed");
        }
        // One bar with high 5, low 4 and close 5: the usual multiplier ((c − l) − (h − c)) / (h −
        // l) is (1 − 0) / 1 = 1, so the line is 1 × 7 = 7.
        r = co::chaikin_oscillator(Vec{5.0}, Vec{4.0}, Vec{5.0}, Vec{7.0});
        check(r.ad_result == Vec{7.0} && all_nan(r.cmo_result), "one bar: the line, no oscillator");
        // With fast and slow periods both 1 the two averages of the line are equal, so every
        // value, bar 0 included, is exactly 0.0 with no NaN warm-up.
        r = co::chaikin_oscillator(five, lows, closes, volumes, co::ChaikinOscillatorConfig{1, 1});
        check(r.cmo_result == Vec(5, 0.0), "equal periods of 1: the line minus itself");
    }

    // Accumulation/distribution line: unequal lengths give the empty series.
    check(adl::accumulation_distribution(five, four, closes, volumes).empty(), "ad: lows of another length");
    // Each input is put out of length in turn, and any mismatch must give the empty series.
    check(adl::accumulation_distribution(five, lows, empty, volumes).empty(), "ad: closes empty");
    check(adl::accumulation_distribution(five, lows, closes, four).empty(), "ad: volumes of another length");
    check(adl::accumulation_distribution(empty, empty, empty, empty).empty(), "ad: empty input");
    // A series one longer than the others is rejected as well, not only a shorter one.
    check(adl::accumulation_distribution(four, four, four, Vec{1.0, 2.0, 3.0, 4.0, 5.0}).empty(), "ad: volumes longer");

    // Chaikin money flow: unequal lengths and a period of 0 give the empty series.
    check(cmf::chaikin_money_flow(five, lows, closes, volumes, 0).empty(), "cmf: period 0");
    // Chaikin money flow returns a plain vector, so the empty vector is the only failure signal.
    check(cmf::chaikin_money_flow(five, four, closes, volumes, 3).empty(), "cmf: lows of another length");
    check(cmf::chaikin_money_flow(five, lows, closes, Vec{1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, 3).empty(),
          "cmf: volumes longer");
    // Empty inputs with a valid period give the empty series, not an error.
    check(cmf::chaikin_money_flow(empty, empty, empty, empty, 3).empty(), "cmf: empty input");
    {
        // The largest period covers every bar seen so far, so value i must be line[i] divided by
        // the volume total of bars 0..i. For example, bar 1 (h 12, l 9, c 11) has multiplier 1/3
        // and adds 200/3 to a line that is 0 at bar 0, and 200/3 divided by 300 is about 0.222.
        const Vec all = cmf::chaikin_money_flow(five, lows, closes, volumes, 4294967295u);
        const Vec line = adl::accumulation_distribution(five, lows, closes, volumes);
        double total = 0.0;
        bool same = all.size() == 5;
        // The loop stops at the first mismatch because same is part of its condition.
        for (std::size_t i = 0; same && i < 5; ++i) {
            // Volumes are added from left to right, and the exact == below means the library has
            // to reach the same rounded totals.
            total = total + volumes[i];
            same = all[i] == line[i] / total;
        }
        check(same, "cmf: the largest period takes every bar so far");
    }
    // The -1.0 sentinels show whether anything was written; the buffer holds only two values,
    // which is fine because nothing may be written on a mismatch.
    double out[2] = {-1.0, -1.0};
    // The _into form returns false on unequal lengths and leaves out[0] untouched.
    check(!cmf::chaikin_money_flow_into(five, four, closes, volumes, 2, out) && out[0] == -1.0,
          "cmf into: nothing written on unequal lengths");
    // The accumulation/distribution _into form must likewise return false and write nothing.
    check(!adl::accumulation_distribution_into(five, four, closes, volumes, out) && out[0] == -1.0,
          "ad into: nothing written on unequal lengths");

    // The exit status of the test comes from unit::finish.
    return unit::finish();
}
